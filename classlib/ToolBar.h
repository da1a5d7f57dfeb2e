// Tool bars over the common tool-bar control. A bar shows its buttons' pictures
// from an image list (captions are kept but not shown) and their hints as
// tooltips, where "&" is an ordinary character. Bars have no edge borders.
//
//   TToolBar* bar = Create<TToolBar>(form);
//   bar->SetParent(sheet); bar->SetAlign(alClient); bar->SetFlat(true);
//   bar->SetIndent(2); bar->SetAutoSize(true); bar->SetImages(IL_ToolBt);
//   TToolButton* b = Create<TToolButton>(form);
//   b->SetParent(bar); b->SetHint("..."); b->SetImageIndex(15);
//   b->SetStyle(tbsDropDown); b->SetDropdownMenu(menu); b->OnClick = ...;
//
// Button kinds:
//   tbsButton            a click fires OnClick
//   tbsButton + a menu   a left press drops the menu; OnClick is never fired by the mouse
//   tbsCheck             a click toggles Down, then fires OnClick
//   tbsCheck + Grouped   neighbouring grouped buttons: exactly one is down; a
//                        click puts it down (others up), then fires OnClick
//   tbsDropDown          the arrow drops DropdownMenu (its OnPopup fires), the
//                        body fires OnClick
//   tbsSeparator         a gap of Width pixels (8 by default)
// A right click on a button with a menu opens that menu as its context menu.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

#include "classlib/Controls.h"

class TImageList;
class TPopupMenu;
class TToolBar;

enum TToolButtonStyle { tbsButton, tbsCheck, tbsDropDown, tbsSeparator };

class TToolButton : public TComponent {
public:
    explicit TToolButton(TComponent* owner);
    void BeforeDestruction() override;

    TToolBar* Parent() const { return bar_; }
    // Appends the button to the bar (or takes it off with nullptr).
    void SetParent(TToolBar* bar);
    int Index() const;  // position on its bar, or -1

    TToolButtonStyle Style() const { return style_; }
    void SetStyle(TToolButtonStyle style);
    bool Grouped() const { return grouped_; }
    void SetGrouped(bool grouped);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint) { hint_ = hint; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption) { caption_ = caption; }
    // Separators only: the width of the gap.
    int Width() const { return width_; }
    void SetWidth(int width);

    // Check buttons: checked. Other buttons: drawn pressed until set back.
    // Putting a grouped button down puts the others of its group up.
    bool Down() const { return down_; }
    void SetDown(bool down);

    TPopupMenu* DropdownMenu() const { return dropdownMenu_; }
    void SetDropdownMenu(TPopupMenu* menu);

    TNotifyEvent OnClick;
    virtual void Click();

    // The button's rectangle in its bar's client area (empty without a window).
    RECT BoundsRect() const;

protected:
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TToolBar;
    bool MenuOnPress() const { return style_ == tbsButton && dropdownMenu_; }

    TToolBar* bar_ = nullptr;
    TToolButtonStyle style_ = tbsButton;
    bool grouped_ = false;
    int imageIndex_ = -1;
    std::string hint_;
    std::string caption_;
    int width_ = 8;
    bool down_ = false;
    TPopupMenu* dropdownMenu_ = nullptr;
};

class TToolBar : public TWinControl {
public:
    explicit TToolBar(TComponent* owner);
    void BeforeDestruction() override;

    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    TToolButton* Buttons(int index) const { return buttons_.at(index); }

    TImageList* Images() const { return images_; }
    void SetImages(TImageList* images);
    bool Flat() const { return flat_; }
    void SetFlat(bool flat);
    int Indent() const { return indent_; }
    void SetIndent(int indent);
    // The bar's height follows its buttons.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    int ButtonWidth() const { return buttonWidth_; }
    void SetButtonWidth(int width);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowHandle(const TCreateParams& params) override;
    void WndProc(TMessage& message) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    friend class TToolButton;
    void InsertButton(TToolButton* button);
    void RemoveButton(TToolButton* button);
    // Pushes the buttons to the window again after a change of their set or kinds.
    void RebuildButtons();
    void UpdateButtonState(TToolButton* button);
    void ApplyStyle();
    void AdjustSize();
    TToolButton* ButtonAt(POINT client) const;
    TToolButton* ButtonById(UINT_PTR id) const;
    bool HandleTooltipText(TMessage& message);
    void ShowButtonMenu(TToolButton* button, POINT screen);
    // Drops the button's menu under it, the button drawn pressed meanwhile;
    // returns when the menu has closed (the chosen item's OnClick comes later).
    void DropDownButton(TToolButton* button);
    void GroupDown(TToolButton* button);

    std::vector<TToolButton*> buttons_;
    TImageList* images_ = nullptr;
    bool flat_ = false;
    int indent_ = 0;
    bool autoSize_ = false;
    int buttonWidth_ = 23;
    static constexpr int kButtonHeight = 22;
    // The texts handed to the tooltip, which reads them after we return.
    std::string tipText_;
    std::wstring tipWide_;
    bool dropping_ = false;
};
