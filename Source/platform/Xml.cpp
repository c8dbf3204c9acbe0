/*
 * Parses XML with pugixml and hands out its nodes as XmlElement handles, so callers never touch
 * the library. XmlDocument::LoadFile reads a file into memory and passes it to LoadBuffer, which
 * parses it, insists on a single top-level element and turns a failure into a reason, line, column
 * and source line. Root gives the first handle, and the walking methods make further ones from it.
 * A handle is a raw pointer into the document's tree, so it also goes stale when the same document
 * parses another buffer. Text and attribute values pass through ToLatin1; names do not.
 */
#include "platform/Xml.h"

#include "platform/Files.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace plat
{
namespace
{
pugi::xml_node Node(void* p)
{
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(p));
}

// UTF-8 to Latin-1 (the font sheet's code page). A malformed or non-Latin-1 sequence gives '?'.
std::string ToLatin1(const char* s)
{
    std::string out;
    const auto* p = reinterpret_cast<const unsigned char*>(s);
    while (*p)
    {
        const unsigned c = *p;
        if (c < 0x80)
        {
            out += char(c);
            ++p;
            continue;
        }
        // The lead byte tells how many continuation bytes must follow; -1 marks a byte that cannot
        // start a sequence, which costs one '?' and one byte.
        int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
        if (extra < 0)
        {
            out += '?';
            ++p;
            continue;
        }
        // The mask keeps the lead byte's payload bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9,
        // which fits Latin-1, while E2 82 AC gives 0x20AC and so '?'.
        unsigned code = c & (0x3F >> extra);
        int i = 1;
        // The terminating zero is not a continuation byte, so a sequence cut short by the end of
        // the string stops here and nothing beyond is read.
        for (; i <= extra && (p[i] & 0xC0) == 0x80; ++i)
            code = (code << 6) | (p[i] & 0x3F);
        if (i <= extra)
        {
            out += '?';
            // Skips the lead and its good continuation bytes only, so the byte that broke the
            // sequence is read again as a new start.
            p += i;
            continue;
        }
        out += code <= 0xFF ? char(code) : '?';
        p += extra + 1;
    }
    return out;
}

std::string Trimmed(const std::string& s)
{
    const char* blanks = " \t\r\n";
    const size_t first = s.find_first_not_of(blanks);
    if (first == std::string::npos)
        return std::string();
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// The load options: elements, text, CDATA, comments (they count as nodes of the root, as in the
// DOM); a DOCTYPE is skipped and never resolved.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;
} // namespace

std::string XmlElement::Name() const
{
    return node_ ? std::string(Node(node_).name()) : std::string();
}

std::string XmlElement::Text() const
{
    if (!node_)
        return std::string();
    // The DOM's text of an element: the text of every descendant, in order.
    std::string text;
    struct Collect : pugi::xml_tree_walker
    {
        std::string* out;
        bool for_each(pugi::xml_node& n) override
        {
            if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata)
                *out += n.value();
            return true;
        }
    } walker;
    walker.out = &text;
    Node(node_).traverse(walker);
    // Trimming comes after the pieces are joined, so blanks between two pieces survive.
    return Trimmed(ToLatin1(text.c_str()));
}

bool XmlElement::Attribute(const char* name, std::string& value) const
{
    if (!node_)
        return false;
    pugi::xml_attribute a = Node(node_).attribute(name);
    // On false, value keeps what the caller put in it, so a default set beforehand survives.
    if (!a)
        return false;
    value = ToLatin1(a.value());
    return true;
}

XmlElement XmlElement::Child(const char* name) const
{
    return ChildAt(name, 0);
}

size_t XmlElement::ElementCount() const
{
    size_t n = 0;
    if (node_)
        for (pugi::xml_node c = Node(node_).first_child(); c; c = c.next_sibling())
            n += c.type() == pugi::node_element;
    return n;
}

XmlElement XmlElement::ElementAt(size_t i) const
{
    if (!node_)
        return XmlElement();
    // The && skips the decrement for comments and text, so i counts elements only.
    for (pugi::xml_node c = Node(node_).first_child(); c; c = c.next_sibling())
        if (c.type() == pugi::node_element && i-- == 0)
            return XmlElement(c.internal_object());
    return XmlElement();
}

XmlElement XmlElement::ChildAt(const char* name, size_t i) const
{
    if (!node_)
        return XmlElement();
    for (pugi::xml_node c = Node(node_).child(name); c; c = c.next_sibling(name))
        if (i-- == 0)
            return XmlElement(c.internal_object());
    return XmlElement();
}

XmlElement XmlElement::FirstElement() const
{
    if (!node_)
        return XmlElement();
    pugi::xml_node c = Node(node_).first_child();
    while (c && c.type() != pugi::node_element)
        c = c.next_sibling();
    return XmlElement(c.internal_object());
}

XmlElement XmlElement::NextElement() const
{
    if (!node_)
        return XmlElement();
    pugi::xml_node c = Node(node_).next_sibling();
    while (c && c.type() != pugi::node_element)
        c = c.next_sibling();
    return XmlElement(c.internal_object());
}

XmlElement XmlElement::NextSibling(const char* name) const
{
    if (!node_)
        return XmlElement();
    return XmlElement(Node(node_).next_sibling(name).internal_object());
}

// parse_default drops text that is only white space, so an element holding a comment, one child
// element and line breaks has a NodeCount of 2 and an ElementCount of 1.
size_t XmlElement::NodeCount() const
{
    size_t n = 0;
    if (node_)
        for (pugi::xml_node c = Node(node_).first_child(); c; c = c.next_sibling())
            ++n;
    return n;
}

struct XmlDocument::Impl
{
    pugi::xml_document document;
    // Can be false while the document still holds a tree, as after a second top-level element;
    // Root tests this flag, not the tree.
    bool loaded = false;
};

XmlDocument::XmlDocument() : impl_(new Impl()) {}

XmlDocument::~XmlDocument()
{
    delete impl_;
}

bool XmlDocument::LoadFile(const std::string& path, XmlError& error)
{
    error = XmlError();
    impl_->loaded = false;
    FILE* file = OpenFile(path, "rb");
    if (!file)
    {
        error.hasCode = true;
        error.reason = "The file cannot be opened.";
        return false;
    }
    std::vector<char> bytes;
    char chunk[65536];
    size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
    {
        // Tested before the chunk is added, so the buffer never grows past kMaxBytes; a file of
        // exactly that size still passes.
        if (bytes.size() + got > kMaxBytes)
        {
            std::fclose(file);
            error.hasCode = true;
            error.reason = "The file is too large.";
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    std::fclose(file);
    // load_buffer parses a copy of its own, so the vector may go when this returns.
    return LoadBuffer(bytes.data(), bytes.size(), error);
}

bool XmlDocument::LoadBuffer(const void* data, size_t size, XmlError& error)
{
    error = XmlError();
    impl_->loaded = false;
    if (size > kMaxBytes)
    {
        error.hasCode = true;
        error.reason = "The file is too large.";
        return false;
    }
    // The vector of an empty file may have a null data(), so an empty string takes its place and
    // the parse fails in the normal way.
    const pugi::xml_parse_result result =
        impl_->document.load_buffer(data ? data : "", data ? size : 0, kParseOptions, pugi::encoding_auto);
    std::string reason;
    ptrdiff_t at = 0;
    if (result)
    {
        // A well-formed document has exactly one top-level element.
        pugi::xml_node second = impl_->document.document_element().next_sibling();
        while (second && second.type() != pugi::node_element)
            second = second.next_sibling();
        if (!second)
        {
            impl_->loaded = true;
            return true;
        }
        reason = "Only one top level element is allowed.";
        at = second.offset_debug();
    }
    else
    {
        reason = result.description();
        at = result.offset;
    }
    error.hasCode = true;
    error.reason = reason;
    // Line and position of the byte offset, counted in the buffer as given.
    const char* bytes = static_cast<const char*>(data);
    // A negative offset means that the place is unknown and counts as the start; the upper clamp
    // keeps the scan below inside the buffer.
    const size_t offset = at < 0 ? 0 : std::min(size_t(at), size);
    size_t lineStart = 0;
    int line = 1;
    for (size_t i = 0; i < offset; ++i)
        if (bytes[i] == '\n')
        {
            ++line;
            lineStart = i + 1;
        }
    size_t lineEnd = lineStart;
    while (lineEnd < size && bytes[lineEnd] != '\n' && bytes[lineEnd] != '\r')
        ++lineEnd;
    error.line = line;
    error.position = int(offset - lineStart) + 1;
    error.sourceLine.assign(bytes ? bytes + lineStart : "", bytes ? lineEnd - lineStart : 0);
    return false;
}

XmlElement XmlDocument::Root() const
{
    if (!impl_->loaded)
        return XmlElement();
    return XmlElement(impl_->document.document_element().internal_object());
}

std::string XmlErrorMessage(const XmlError& error)
{
    return "Reason: " + error.reason + "\nAt Line:\t\t" + std::to_string(error.line) + "\nAt Position:\t" +
           std::to_string(error.position) + "\n\n" + error.sourceLine;
}

} // namespace plat
