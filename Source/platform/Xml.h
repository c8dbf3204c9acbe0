// XML documents for the menu files, read through pugixml: elements in document order, their
// trimmed text and attributes, and a parse error with its reason, line, position and the source
// line. Nothing external is ever resolved or fetched: no DTD, no external entity, no include.
#pragma once

#include <cstddef>
#include <string>

namespace plat
{

// One element of a loaded document (a light handle; valid while its document lives). A null
// element answers every question with nothing.
class XmlElement
{
  public:
    XmlElement() = default;
    explicit operator bool() const { return node_ != nullptr; }
    std::string Name() const;
    // The text content, leading and trailing white space removed, as Latin-1 (characters that
    // Latin-1 lacks become '?').
    std::string Text() const;
    // The attribute's value as Latin-1; false when the element has no such attribute.
    bool Attribute(const char* name, std::string& value) const;
    // The first child element of that name; null when none.
    XmlElement Child(const char* name) const;
    // The child elements (any name) in document order.
    size_t ElementCount() const;
    XmlElement ElementAt(size_t i) const;
    // The i-th child element of that name, counting from 0; null when there are fewer.
    XmlElement ChildAt(const char* name, size_t i) const;
    // Walking in document order: the first child element (of that name when one is given) and
    // the next sibling element after this one.
    XmlElement FirstElement() const;
    XmlElement NextElement() const;
    XmlElement NextSibling(const char* name) const;
    // Every child node of any kind (elements, text, comments, instructions).
    size_t NodeCount() const;

  private:
    friend class XmlDocument;
    explicit XmlElement(void* node) : node_(node) {}
    void* node_ = nullptr;
};

struct XmlError
{
    bool hasCode = false; // the reader reported an error (else the failure has no message)
    std::string reason;
    int line = 0;     // 1-based; 0 when the file could not be read at all
    int position = 0; // 1-based column in the line
    std::string sourceLine;
};

class XmlDocument
{
  public:
    // The largest file read; a larger one is refused as a load error.
    static constexpr size_t kMaxBytes = 4u << 20;

    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Loads the file at path (backslashes allowed); false with the error filled on failure.
    bool LoadFile(const std::string& path, XmlError& error);
    // Parses a buffer in memory (the fuzz target, tests).
    bool LoadBuffer(const void* data, size_t size, XmlError& error);
    // The root element; null when nothing is loaded.
    XmlElement Root() const;

  private:
    struct Impl;
    Impl* impl_;
};

// The message of the parse-error box: "Reason: ...\nAt Line:\t\t...\nAt Position:\t...\n\n" and
// the source line.
std::string XmlErrorMessage(const XmlError& error);

} // namespace plat
