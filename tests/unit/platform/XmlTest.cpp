// XML documents: texts, attributes, element order, parse errors with their place, and nothing
// external ever read.
#include "platform/Xml.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace
{
// Loads the text into the caller's document and returns that same document. A parse error is
// reported with its reason but does not end the test, so the checks that follow still run.
plat::XmlDocument& Parse(plat::XmlDocument& doc, const std::string& text)
{
    plat::XmlError error;
    EXPECT_TRUE(doc.LoadBuffer(text.data(), text.size(), error)) << error.reason;
    return doc;
}
} // namespace

TEST(Xml, TextsAttributesAndOrder)
{
    plat::XmlDocument doc;
    Parse(doc, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Menu a=\"1\">\n"
               "  <Node><Name>\n\t Play \r\n</Name><Texture name=\"M_TEX_Play.tga\"/></Node>\n"
               "  <!-- comment -->text<Node><Name>Caf\xC3\xA9 &amp; <![CDATA[<b>]]> \xE2\x82\xAC</Name></Node>\n"
               "  <Other/><Node/>\n</Menu>");
    const plat::XmlElement root = doc.Root();
    ASSERT_TRUE(root);
    EXPECT_EQ(root.Name(), "Menu");
    std::string value;
    EXPECT_TRUE(root.Attribute("a", value));
    EXPECT_EQ(value, "1");
    EXPECT_FALSE(root.Attribute("b", value));
    // Node, Node, Other and Node, so index 2 is Other and index 4 is one past the end, which gives
    // an empty element.
    EXPECT_EQ(root.ElementCount(), 4u);
    EXPECT_EQ(root.ElementAt(2).Name(), "Other");
    EXPECT_FALSE(root.ElementAt(4));
    // The white space between the tags is not counted as text nodes.
    EXPECT_EQ(root.NodeCount(), 6u) << "four elements, a comment and a text";
    EXPECT_EQ(root.ChildAt("Node", 0).Child("Name").Text(), "Play") << "white space around the text is dropped";
    EXPECT_EQ(root.ChildAt("Node", 1).Child("Name").Text(), "Caf\xE9 & <b> ?") << "Latin-1; a euro sign has none";
    EXPECT_TRUE(root.ChildAt("Node", 0).Child("Texture").Attribute("name", value));
    EXPECT_EQ(value, "M_TEX_Play.tga");
    // ChildAt counts only children of the given name: its third Node is the fourth element, after
    // Other. The sibling walk below passes over Other in the same way.
    EXPECT_TRUE(root.ChildAt("Node", 2));
    EXPECT_FALSE(root.ChildAt("Node", 3));
    int walked = 0;
    for (plat::XmlElement e = root.Child("Node"); e; e = e.NextSibling("Node"))
        ++walked;
    EXPECT_EQ(walked, 3);
    EXPECT_EQ(root.FirstElement().NextElement().NextElement().Name(), "Other");
    // Lookups on an empty element give empty results again, which is why the chained calls above
    // need no check between their steps.
    const plat::XmlElement none;
    EXPECT_EQ(none.Text(), "");
    EXPECT_FALSE(none.Child("x"));
    EXPECT_EQ(none.ElementCount(), 0u);
}

TEST(Xml, ParseErrorsGiveTheirPlace)
{
    const struct
    {
        const char* text;
        int line, position;
        const char* sourceLine;
    } cases[] = {
        {"<Menu>\n  <Node>\n    <Name>A</Nme>\n  </Node>\n</Menu>", 3, 14, "    <Name>A</Nme>"},
        {"<Menu>\r\n<Node a=b/>\r\n</Menu>", 2, 9, "<Node a=b/>"},
        {"<Menu>", 1, 6, "<Menu>"},
        {"", 1, 1, ""},
        {"<Menu></Menu><Menu/>", 1, 15, "<Menu></Menu><Menu/>"},
    };
    for (const auto& c : cases)
    {
        plat::XmlDocument doc;
        plat::XmlError error;
        const std::string text(c.text);
        EXPECT_FALSE(doc.LoadBuffer(text.data(), text.size(), error)) << c.text;
        EXPECT_TRUE(error.hasCode);
        EXPECT_FALSE(error.reason.empty());
        EXPECT_EQ(error.line, c.line) << c.text;
        EXPECT_EQ(error.position, c.position) << c.text;
        EXPECT_EQ(error.sourceLine, c.sourceLine) << c.text;
        EXPECT_FALSE(doc.Root());
    }
    // Filled by hand, so the message layout is tested apart from the parser's own wording and
    // places.
    plat::XmlError error;
    error.reason = "Start-end tags mismatch";
    error.line = 3;
    error.position = 15;
    error.sourceLine = "    <Name>A</Nme>";
    EXPECT_EQ(plat::XmlErrorMessage(error),
              "Reason: Start-end tags mismatch\nAt Line:\t\t3\nAt Position:\t15\n\n    <Name>A</Nme>");
}

TEST(Xml, NothingExternalIsRead)
{
    const std::string secret = ::testing::TempDir() + "secret.txt";
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // document that names it is parsed.
    std::ofstream(secret) << "SECRET";
    plat::XmlDocument doc;
    Parse(doc, "<?xml version=\"1.0\"?>\n<!DOCTYPE Menu [<!ENTITY x SYSTEM \"file://" + secret +
                   "\"><!ENTITY y \"inner\">]>\n<Menu><Name>&x;&y;</Name></Menu>");
    // The document itself must load, as Parse expects; only the two entity references must not
    // bring in their contents.
    const std::string text = doc.Root().Child("Name").Text();
    EXPECT_EQ(text.find("SECRET"), std::string::npos) << text;
    EXPECT_EQ(text.find("inner"), std::string::npos) << "no entity of the document is expanded";
}

TEST(Xml, FilesLoadAndTooLargeOnesAreRefused)
{
    const std::string dir = ::testing::TempDir();
    std::ofstream(dir + "ok.xml") << "<Menu><Node/></Menu>";
    plat::XmlDocument doc;
    plat::XmlError error;
    EXPECT_TRUE(doc.LoadFile(dir + "ok.xml", error));
    EXPECT_EQ(doc.Root().ElementCount(), 1u);
    EXPECT_FALSE(doc.LoadFile(dir + "absent.xml", error));
    EXPECT_TRUE(error.hasCode);
    EXPECT_EQ(error.line, 0);
    EXPECT_FALSE(doc.Root()) << "a failed load leaves nothing loaded";
    {
        std::ofstream big(dir + "big.xml");
        big << "<Menu>";
        const std::string filler(1024, ' ');
        // One block more than the limit divided by 1024, so the file is over the limit even when
        // that division leaves no remainder. The spaces keep it well-formed, so its size is the
        // only reason to refuse it.
        for (size_t i = 0; i <= plat::XmlDocument::kMaxBytes / filler.size(); ++i)
            big << filler;
        big << "</Menu>";
    }
    EXPECT_FALSE(doc.LoadFile(dir + "big.xml", error));
    EXPECT_TRUE(error.hasCode);
}
