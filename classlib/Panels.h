// Panels (containers with a border and bevels) and bevels (painted lines).
//
//   TPanel* p = Create<TPanel>(form);
//   p->SetParent(form); p->SetAlign(alLeft); p->SetWidth(131);
//   p->SetBorderWidth(3); p->SetBevelOuter(bvNone); p->SetPopupMenu(menu);
//   TBevel* b = Create<TBevel>(form);
//   b->SetParent(form); b->SetAlign(alTop); b->SetHeight(4); b->SetShape(bsTopLine);
#pragma once

#include <windows.h>

#include "classlib/Controls.h"

enum TPanelBevel { bvNone, bvLowered, bvRaised };

// The border and the bevels are the panel's non-client frame, so its client
// area, where children are placed and aligned, lies inside them.
class TPanel : public TWinControl {
public:
    explicit TPanel(TComponent* owner);

    int BorderWidth() const { return borderWidth_; }
    void SetBorderWidth(int width);
    TPanelBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TPanelBevel bevel);
    TPanelBevel BevelInner() const { return bevelInner_; }
    void SetBevelInner(TPanelBevel bevel);
    void SetCaption(const std::string& caption) override;

protected:
    void WndProc(TMessage& message) override;
    void PaintWindow(HDC dc) override;

private:
    int FrameWidth() const;
    void FrameChanged();
    void PaintFrame();

    int borderWidth_ = 0;
    TPanelBevel bevelOuter_ = bvRaised;
    TPanelBevel bevelInner_ = bvNone;
};

enum TBevelShape { bsTopLine, bsLeftLine, bsRightLine };

// A lowered (etched) line along one side of its bounds.
class TBevel : public TControl {
public:
    explicit TBevel(TComponent* owner);

    TBevelShape Shape() const { return shape_; }
    void SetShape(TBevelShape shape);
    void Paint(HDC dc) override;

private:
    TBevelShape shape_ = bsTopLine;
};
