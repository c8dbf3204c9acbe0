/*
 * Shows a question with one or two buttons, fits the box to the text, shifts the dialog as a whole
 * and turns the activated button into an answer. Enter clears the old answer and makes the next
 * Show record the nodes' positions; Update then runs each frame until a button is activated.
 */
#include "screens/dialogs/ConfirmMenu.h"

#include "engine/render/Renderer.h"
#include "screens/dialogs/DialogInput.h"
#include "screens/menus/MenuSelector.h"

int CConfirmMenu::Enter()
{
    CMenu::Enter();
    answer = 0;
    firstShow = true;
    return 0;
}

void CConfirmMenu::Show(const std::string& question, int32_t style, float x, float y)
{
    answer = 0;
    text = question;
    CMenuNode* textNode = GetNode("ConfirmText");
    if (textNode)
        textNode->SetText(question);
    CRenderer* r = GetRenderer();
    const float textWidth = r ? float(r->MeasureText(question.c_str())) : 0.0f;
    CMenuNode* box = GetNode("ConfirmBox");
    const int32_t boxWidth = box ? MenuTextureWidth(box->sprite.textureId) : 0;
    // A text 300 wide on a box texture 200 wide gives 1.5; the 1 added below makes the box scale
    // 2.5. Without a renderer or box texture the scale stays 1.
    textScaleX = boxWidth > 0 ? textWidth / float(boxWidth) : 0.0f;
    textScaleY = 1.0f;
    okOnly = style == CONFIRM_OK_ONLY;
    // Showing at 512, 384 leaves the layout where it is; x = 612 moves every positioned node 100
    // to the right.
    offsetX = x - 512.0f;
    offsetY = y - 384.0f;

    CMenuNode* yes = GetNode("ConfirmYes");
    CMenuNode* no = GetNode("ConfirmNo");
    CMenuNode* ok = GetNode("ConfirmOK");
    if (okOnly)
    {
        if (yes)
            yes->SetShown(false);
        if (no)
            no->SetShown(false);
        if (ok)
        {
            ok->SetShown(true);
            if (selector)
                selector->Select(ok);
            // Clears the links so that selection cannot step from OK to a hidden button.
            ok->next = ok->prev = nullptr;
        }
    }
    else
    {
        if (ok)
            ok->SetShown(false);
        if (yes)
            yes->SetShown(true);
        if (no)
        {
            no->SetShown(true);
            // No starts selected, so pressing Return at once declines.
            if (selector)
                selector->Select(no);
        }
        if (yes && no)
        {
            // The two buttons form a ring: either direction leads to the other one.
            yes->next = yes->prev = no;
            no->next = no->prev = yes;
        }
    }
    if (box)
    {
        const float scale[3] = {textScaleX + 1.0f, textScaleY, 0.0f};
        box->SetFinalStateScale(scale);
    }

    size_t k = 0;
    for (auto& entry : nodes)
    {
        if (entry.first == "ConfirmBackdrop" || entry.first == "Root")
            continue;
        CMenuNode* node = entry.second;
        // Later calls start from the saved positions, not the shifted ones, so offsets do not add
        // up. A node without draw states still takes a slot, which keeps k in step with the nodes.
        if (firstShow || k >= savedPositions.size())
        {
            Vec3 p{0.0f, 0.0f, 0.0f};
            if (!node->states.empty())
                p = {node->states[0].position[0], node->states[0].position[1], node->states[0].position[2]};
            if (k < savedPositions.size())
                savedPositions[k] = p;
            else
                savedPositions.push_back(p);
        }
        const Vec3& saved = savedPositions[k++];
        for (MenuDrawState& state : node->states)
        {
            state.position[0] = offsetX + saved.x;
            state.position[1] = saved.y + offsetY;
        }
    }
    firstShow = false;
}

int CConfirmMenu::Update()
{
    CMenu::Update();
    const std::string activated = ActivatedNodeName(selector, true);
    if (activated == "ConfirmNo")
    {
        answer = -1;
        CloseSelf();
    }
    else if (activated == "ConfirmYes" || activated == "ConfirmOK")
    {
        answer = 1;
        CloseSelf();
    }
    // Read after CloseSelf, so closing the menu must not delete this object.
    return answer;
}

void CConfirmMenu::CloseSelf()
{
    CloseMenuOfType(menuType);
}

int CConfirmMenu::Render()
{
    CMenu::Render();
    return 0;
}

int CConfirmMenu::Exit()
{
    CMenu::Exit();
    return 0;
}
