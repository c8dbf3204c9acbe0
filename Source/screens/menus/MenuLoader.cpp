// The menu file loader of the menu manager: one XML file into one menu object.
#include "platform/Platform.h"
#include "platform/Xml.h"
#include "screens/menus/Menu.h"
#include "screens/menus/MenuButton.h"
#include "screens/menus/MenuManager.h"
#include "screens/menus/MenuProgressBar.h"
#include "screens/menus/MenuSlides.h"

#include <algorithm>
#include <cstdlib>

namespace
{
using plat::XmlElement;

const char* const kTextureFolder = "Resource\\Texture\\UI\\";
// The most draw states a node takes from a file; more are not read.
constexpr int kMaxStates = 64;

// atoi and atof on the element's text: the numeric prefix, 0 without digits.
int WholeNumber(const std::string& text)
{
    return std::atoi(text.c_str());
}

float DecimalNumber(const std::string& text)
{
    return float(std::atof(text.c_str()));
}

// Reads exactly n decimal numbers from the child elements; false (nothing written) for any other
// number of children.
bool ReadVector(const XmlElement& element, float* out, size_t n)
{
    if (!element || element.ElementCount() != n)
        return false;
    for (size_t i = 0; i < n; ++i)
        out[i] = DecimalNumber(element.ElementAt(i).Text());
    return true;
}

bool IsTrue(const XmlElement& element)
{
    return element.Text() == "true";
}

// The texture of an element's name attribute, or -1 when the element or the attribute is missing.
int32_t ReadTexture(const XmlElement& element, bool compress)
{
    std::string file;
    if (!element || !element.Attribute("name", file))
        return -1;
    return LoadMenuTexture(kTextureFolder + file, true, compress);
}

MenuDrawState ReadState(const XmlElement& state)
{
    MenuDrawState s;
    if (!state)
        return s;
    float v[4];
    if (ReadVector(state.Child("Position"), v, 3))
        std::copy(v, v + 3, s.position);
    if (ReadVector(state.Child("Color"), v, 4))
        std::copy(v, v + 4, s.colour);
    if (ReadVector(state.Child("Scale"), v, 2))
    {
        s.scale[0] = v[0];
        s.scale[1] = v[1];
    }
    if (XmlElement time = state.Child("Time"))
        s.time = DecimalNumber(time.Text());
    return s;
}

Vec3 ReadOffset(const XmlElement& element)
{
    float v[2];
    if (ReadVector(element, v, 2))
        return {v[0], v[1], 0.0f};
    return {0.0f, 0.0f, 0.0f};
}

CMenuNode* NewNodeOfType(const std::string& type)
{
    if (type == "Frame")
        return new CMenuNode();
    if (type == "Button")
        return new CMenuButton();
    if (type == "ProgressBar")
        return new CMenuProgressBar();
    if (type == "Slides")
        return new CMenuSlides();
    return nullptr;
}

// The widget of one Node element; null without a known Type.
CMenuNode* ReadNodeElement(const XmlElement& element)
{
    const XmlElement typeElement = element.Child("Type");
    if (!typeElement)
        return nullptr;
    CMenuNode* node = NewNodeOfType(typeElement.Text());
    if (!node)
        return nullptr;
    node->Init();

    if (XmlElement e = element.Child("Name"))
        node->SetName(e.Text());
    // Full-screen pictures stay uncompressed; the comparison is exact.
    const bool compress = node->name != "Background" && node->name != "BottomBar";
    if (XmlElement e = element.Child("Texture"))
    {
        const int32_t id = ReadTexture(e, compress);
        if (id >= 0)
            SetSprite(node->sprite, id);
    }
    if (XmlElement e = element.Child("Text"))
        node->SetText(e.Text());
    if (XmlElement e = element.Child("Selectable"))
        node->selectable = IsTrue(e);
    if (XmlElement e = element.Child("Bindable"))
        node->bindable = IsTrue(e);
    if (XmlElement e = element.Child("Hide"))
        node->hide = IsTrue(e);
    auto* slides = dynamic_cast<CMenuSlides*>(node);
    if (XmlElement e = element.Child("DrawStates"))
    {
        std::string numText;
        const int num = e.Attribute("num", numText) ? WholeNumber(numText) : 0;
        for (int j = 0; j < num && j < kMaxStates; ++j)
        {
            const MenuDrawState state = ReadState(e.ChildAt("State", size_t(j)));
            if (slides)
            {
                slides->AddState(state);
                slides->slideDuration = state.time;
            }
            else
                node->AddState(state);
        }
    }
    if (XmlElement e = element.Child("Children"))
        for (XmlElement child = e.FirstElement(); child; child = child.NextElement())
            node->AddChild(child.Text());

    if (auto* button = dynamic_cast<CMenuButton*>(node))
    {
        button->hoverTexture = ReadTexture(element.Child("HoverTexture"), true);
        button->clickTexture = ReadTexture(element.Child("ClickTexture"), true);
    }
    else if (auto* bar = dynamic_cast<CMenuProgressBar*>(node))
    {
        const int32_t fillId = ReadTexture(element.Child("FillTexture"), true);
        if (fillId >= 0)
            bar->SetFillTexture(fillId);
        const int32_t markId = ReadTexture(element.Child("SegmentTexture"), true);
        if (markId >= 0)
            SetSprite(bar->segmentSprite, markId);
        bar->labelOffset = ReadOffset(element.Child("LabelOffset"));
        if (XmlElement e = element.Child("Segments"))
        {
            const int count = WholeNumber(e.Text());
            bar->segmentCount = count < 0 ? 0 : std::min(count, CMenuProgressBar::kMaxSegments);
            if (bar->segmentCount >= 2)
                bar->BuildSegments();
        }
    }
    else if (slides)
        slides->arrowOffset = ReadOffset(element.Child("LabelOffset"));
    return node;
}
} // namespace

CMenuNode* CMenuManager::ReadNode(const plat::XmlDocument& document, int i)
{
    const XmlElement root = document.Root();
    if (!root || root.Name() != "Menu" || i < 0)
        return nullptr;
    return ReadNodeElement(root.ChildAt("Node", size_t(i)));
}

int CMenuManager::LoadMenuFile(const std::string& path, int32_t type)
{
    plat::XmlDocument document;
    plat::XmlError error;
    if (!document.LoadFile(path, error))
    {
        // The message names the file, on the line after the reason: without it a player cannot
        // tell which of the menus is broken.
        if (error.hasCode)
        {
            std::string text = plat::XmlErrorMessage(error);
            text.insert(std::min(text.find('\n'), text.size()), "\nIn File:\t" + plat::NormalisePath(path));
            plat::ShowMessage(text, "XML Parse Error", plat::MessageIcon::Error);
        }
        return -1;
    }
    size_t slot = 0;
    while (slot < menus.size() && menus[slot])
        ++slot;
    if (slot == menus.size())
        menus.push_back(nullptr);
    CMenu* menu = NewMenuOfType(type);
    menus[slot] = menu;
    menu->Enter();

    // Every Node child of the root Menu, in document order (other children are passed over).
    const XmlElement root = document.Root();
    if (root.Name() == "Menu")
        for (XmlElement n = root.Child("Node"); n; n = n.NextSibling("Node"))
            menu->AddNode(ReadNodeElement(n));
    menu->LinkNodes();
    menu->BuildRenderList();
    if (type == MENU_UPGRADE)
        for (auto& entry : menu->nodes)
            if (entry.second->nodeType == NODE_PROGRESS_BAR)
                entry.second->selectable = false;
    return int(slot);
}
