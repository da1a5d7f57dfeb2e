// Controls: the base of everything drawn on a form.
//
// A control derives from TControl (painted by its parent, e.g. a bevel) or from
// TWinControl (its own window). A windowed control:
//   - overrides CreateParams to set the window class (SystemClass for a common
//     control such as "ToolbarWindow32", which is then subclassed) and styles;
//   - overrides WndProc(TMessage&) for the messages it wants and calls the base
//     for the rest ("inherited"); notifications the parent receives from its
//     window (WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*, WM_HSCROLL/VSCROLL,
//     WM_DRAWITEM) come back to it as CN_BASE + the message;
//   - is created with Create<T>(form) and placed with SetParent(container).
// Bounds, Align, Visible, Enabled, Font/ParentFont, Color, Hint/ShowHint and
// PopupMenu are handled here.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "classlib/Classes.h"
#include "classlib/Graphics.h"

class TWinControl;
class TPopupMenu;
class TForm;

struct TMessage {
    UINT Msg;
    WPARAM WParam;
    LPARAM LParam;
    LRESULT Result;
};

// Notifications reflected from the parent to the child's object.
constexpr UINT CN_BASE = 0xBC00;
constexpr UINT CN_COMMAND = CN_BASE + WM_COMMAND;
constexpr UINT CN_NOTIFY = CN_BASE + WM_NOTIFY;
constexpr UINT CN_CTLCOLOREDIT = CN_BASE + WM_CTLCOLOREDIT;
constexpr UINT CN_CTLCOLORBTN = CN_BASE + WM_CTLCOLORBTN;
constexpr UINT CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC;
constexpr UINT CN_CTLCOLORLISTBOX = CN_BASE + WM_CTLCOLORLISTBOX;
constexpr UINT CN_HSCROLL = CN_BASE + WM_HSCROLL;
constexpr UINT CN_VSCROLL = CN_BASE + WM_VSCROLL;
constexpr UINT CN_DRAWITEM = CN_BASE + WM_DRAWITEM;
// The class library's own window messages.
constexpr UINT CM_RELEASE = WM_APP + 0x3F00;

enum TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TMouseButton { mbLeft, mbRight, mbMiddle };
enum TShiftFlag : unsigned {
    ssShift = 1,
    ssAlt = 2,
    ssCtrl = 4,
    ssLeft = 8,
    ssRight = 16,
    ssMiddle = 32,
    ssDouble = 64
};
using TShiftState = unsigned;
TShiftState KeyboardShiftState();  // Shift, Ctrl and Alt as they are now

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
using TKeyEvent = std::function<void(TObject* Sender, WORD& Key, TShiftState Shift)>;

struct TCreateParams {
    std::string Caption;
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0, Y = 0, Width = 0, Height = 0;
    HWND WndParent = nullptr;
    std::string WinClassName;           // our own class, registered on first use
    const char* SystemClass = nullptr;  // or an existing class to create and subclass
    UINT WindowClassStyle = CS_DBLCLKS;
    HMENU Menu = nullptr;  // child id for child windows
};

class TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;
    void BeforeDestruction() override;

    TWinControl* Parent() const { return parent_; }
    virtual void SetParent(TWinControl* parent);
    TForm* ParentForm() const;  // the form this control sits on, or this when it is one

    int Left() const { return left_; }
    int Top() const { return top_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetLeft(int v) { SetBounds(v, top_, width_, height_); }
    void SetTop(int v) { SetBounds(left_, v, width_, height_); }
    void SetWidth(int v) { SetBounds(left_, top_, v, height_); }
    void SetHeight(int v) { SetBounds(left_, top_, width_, v); }
    virtual void SetBounds(int left, int top, int width, int height);
    RECT BoundsRect() const { return RECT{left_, top_, left_ + width_, top_ + height_}; }

    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    bool Visible() const { return visible_; }
    virtual void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return enabled_; }
    virtual void SetEnabled(bool enabled);
    const std::string& Caption() const { return caption_; }
    virtual void SetCaption(const std::string& caption);

    TFont& Font() { return font_; }
    bool ParentFont() const { return parentFont_; }
    void SetParentFont(bool parentFont);
    HFONT FontHandle() const;  // the own font, or the parent's with ParentFont
    TColor Color() const { return color_; }
    void SetColor(TColor color);

    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& hint);
    bool ShowHint() const { return showHint_; }
    void SetShowHint(bool show);

    TPopupMenu* PopupMenu() const { return popupMenu_; }
    void SetPopupMenu(TPopupMenu* menu);

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    virtual void Click();
    virtual void DblClick();
    virtual bool IsWindowed() const { return false; }
    // Screen position of a point of this control's client area.
    POINT ClientToScreen(POINT p) const;
    virtual void Invalidate();
    // Shows the pop-up menu at a screen point; false when there is none.
    bool ShowContextMenu(POINT screen);

    // Non-windowed controls draw themselves here; the DC's origin is their top-left.
    virtual void Paint(HDC) {}
    // Mouse messages at a non-windowed control (client coordinates of the control).
    virtual void MouseMessage(UINT msg, WPARAM wParam, POINT p);

protected:
    void Notification(TComponent* component, TOperation operation) override;
    virtual void FontChanged();
    void ApplyBounds();   // pushes the stored bounds to the window / parent
    void RequestAlign();  // the parent re-lays out its aligned children
    void SetVisibleFlag(bool visible) { visible_ = visible; }

    int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    bool clicked_ = false;

private:
    friend class TWinControl;
    TWinControl* parent_ = nullptr;
    TAlign align_ = alNone;
    bool visible_ = true;
    bool enabled_ = true;
    std::string caption_;
    TFont font_;
    bool parentFont_ = true;
    TColor color_ = clBtnFace;
    std::string hint_;
    bool showHint_ = true;
    TPopupMenu* popupMenu_ = nullptr;
};

class TWinControl : public TControl {
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;
    void BeforeDestruction() override;

    // Creates the window (and the parent's first) when it does not exist yet.
    HWND Handle();
    HWND HandleIfAllocated() const { return handle_; }
    bool HandleAllocated() const { return handle_ != nullptr; }
    void HandleNeeded() { Handle(); }
    void DestroyHandle();

    LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

    int ControlCount() const { return static_cast<int>(controls_.size()); }
    TControl* Controls(int index) const { return controls_.at(index); }
    void Realign();
    RECT ClientRect();
    int ClientWidth();
    int ClientHeight();

    void SetFocus();
    bool Focused() const;
    bool TabStop() const { return tabStop_; }
    void SetTabStop(bool tabStop);

    void SetBounds(int left, int top, int width, int height) override;
    void SetVisible(bool visible) override;
    void SetEnabled(bool enabled) override;
    void SetCaption(const std::string& caption) override;
    bool IsWindowed() const override { return true; }
    void Invalidate() override;
    void Update();

    TKeyEvent OnKeyDown;

    // The object of a window made by this library, or nullptr.
    static TWinControl* FromHandle(HWND hwnd);

protected:
    virtual void CreateParams(TCreateParams& params);
    virtual void CreateWnd();
    // Called once the window exists (children are created after it).
    virtual void CreateWindowHandle(const TCreateParams& params);
    // The message hook: handle what you need, call the base for the rest.
    virtual void WndProc(TMessage& message);
    // What the window class does with a message nobody handled.
    void DefaultHandler(TMessage& message);
    // Own-class windows paint here (after the background was erased).
    virtual void PaintWindow(HDC dc);
    void FontChanged() override;
    virtual void DoKeyDown(WORD& key, TShiftState shift);

private:
    friend class TControl;
    friend LRESULT CALLBACK ControlWndProc(HWND, UINT, WPARAM, LPARAM);
    void InsertControl(TControl* control);
    void RemoveControl(TControl* control);
    void CreateChildHandles();
    bool ReflectToChild(TMessage& message);
    void PaintControls(HDC dc);
    TControl* ControlAtPos(POINT p) const;
    void HandleMouse(TMessage& message);
    void EraseBackground(TMessage& message);

    HWND handle_ = nullptr;
    WNDPROC defWndProc_ = nullptr;  // subclassed system class
    bool ownClass_ = true;
    bool tabStop_ = false;
    HBRUSH brush_ = nullptr;
    TColor brushColor_ = clNone;
    std::vector<TControl*> controls_;
};

LRESULT CALLBACK ControlWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
