#include "ui/FormBuilder.h"

#include <algorithm>
#include <type_traits>

#include "classlib/Dialogs.h"
#include "classlib/ImageCtrl.h"
#include "classlib/ImgList.h"
#include "classlib/Labels.h"
#include "classlib/Menus.h"
#include "classlib/PageControl.h"
#include "classlib/Panels.h"
#include "classlib/Timer.h"
#include "classlib/ToolBar.h"
#include "components/HookHotKey.h"
#include "components/TaskTray.h"
#include "ui/AWKStr.h"

namespace {

using namespace layout;

bool Given(int value) { return value != ByAlign && value != ByDefault; }
bool NoHandler(const char* name) { return !name || !*name || std::string_view(name) == "NoHandler"; }
bool NoReference(const char* name) {
    const std::string_view n = name ? name : "";
    return n.empty() || n == "NoMenu" || n == "NoImages";
}

class Builder {
public:
    Builder(TForm& form, const HandlerLookup& handlers, const TypedBinder& typed)
        : form_(form), handlers_(handlers), typed_(typed) {}

    FormBuild Run(std::span<const LayoutRow> rows) {
        for (const LayoutRow& row : rows) Make(row);
        for (const LayoutRow& row : rows) Resolve(row);
        return std::move(result_);
    }

private:
    template <class T>
    T* Find(const char* name, const char* what) {
        if (formName_ == name) {
            if constexpr (std::is_base_of_v<T, TForm> || std::is_same_v<T, TComponent>) return &form_;
        }
        auto it = result_.byName.find(std::string_view(name));
        T* found = it == result_.byName.end() ? nullptr : dynamic_cast<T*>(it->second);
        if (!found) throw EInvalidOperation(std::string("レイアウト: ") + what + " がありません: " + name);
        return found;
    }

    TWinControl* ParentControl(const LayoutRow& row) { return Find<TWinControl>(row.parent, "親"); }

    void Register(const LayoutRow& row, TComponent* c) {
        ++result_.created;
        if (!*row.name) return;
        c->SetName(row.name);
        if (!result_.byName.emplace(row.name, c).second)
            throw EInvalidOperation(std::string("レイアウト: 名前が重複しています: ") + row.name);
        if (row.field) row.field(form_, c);
    }

    static void ApplyBounds(TControl* c, const LayoutRow& row) {
        c->SetBounds(Given(row.left) ? row.left : c->Left(), Given(row.top) ? row.top : c->Top(),
                     Given(row.width) ? row.width : c->Width(), Given(row.height) ? row.height : c->Height());
    }

    void Make(const LayoutRow& row) {
        switch (row.kind) {
        case RowKind::Form: {
            formName_ = row.name;
            form_.SetName(row.name);
            form_.SetCaption(row.text);
            form_.SetBorderStyle(static_cast<TBorderStyle>(row.style));
            ApplyBounds(&form_, row);
            form_.SetColor(row.color);
            form_.Font().SetName(row.fontName);
            form_.Font().SetCharset(static_cast<BYTE>(row.fontCharset));
            form_.Font().SetHeight(row.fontHeight);
            form_.Font().SetColor(row.fontColor);
            break;
        }
        case RowKind::ImageList: {
            auto* list = Create<TImageList>(&form_, row.width, row.height);
            Register(row, list);
            list->LoadFromResource(row.name);  // the resource of the list's name
            break;
        }
        case RowKind::Timer: {
            auto* timer = Create<TTimer>(&form_);
            timer->SetEnabled(row.enabled);
            timer->SetInterval(static_cast<unsigned>(row.number));
            Register(row, timer);
            break;
        }
        case RowKind::AwkStr: {
            auto* awk = Create<TAWKStr>(&form_);
            awk->LineSeparator = static_cast<rx::TMatchCORE_LineSeparator>(row.number);
            awk->SetUseFuzzyCharDic(row.flags & 1);
            awk->SetUseSynonymDic(row.flags & 2);
            if (*row.text) awk->SetRegExp(row.text);
            Register(row, awk);
            break;
        }
        case RowKind::MenuRoot: {
            TMenu* menu = row.style == MAIN ? static_cast<TMenu*>(Create<TMainMenu>(&form_))
                                            : static_cast<TMenu*>(Create<TPopupMenu>(&form_));
            Register(row, menu);
            break;
        }
        case RowKind::MenuItem:
        case RowKind::MenuSep:
        case RowKind::MenuUnnamed: {
            TMenuItem* parent = nullptr;
            auto it = result_.byName.find(std::string_view(row.parent));
            if (it != result_.byName.end()) {
                if (auto* menu = dynamic_cast<TMenu*>(it->second)) parent = menu->Items();
                else parent = dynamic_cast<TMenuItem*>(it->second);
            }
            if (!parent) throw EInvalidOperation(std::string("レイアウト: メニューの親がありません: ") + row.parent);
            auto* item = Create<TMenuItem>(&form_);
            if (row.kind == RowKind::MenuSep) {
                item->SetCaption("-");
            } else {
                item->SetCaption(row.text);
                item->SetImageIndex(row.image);
                item->SetEnabled(!(row.flags & MIF_Disabled));
                item->SetVisible(!(row.flags & MIF_Hidden));
                item->SetChecked(row.flags & MIF_Checked);
                item->SetDefault(row.flags & MIF_Default);
            }
            Register(row, item);
            parent->Add(item);
            break;
        }
        case RowKind::Bevel: {
            auto* bevel = Create<TBevel>(&form_);
            Register(row, bevel);
            bevel->SetShape(static_cast<TBevelShape>(row.style));
            bevel->SetVisible(row.visible);
            bevel->SetParent(ParentControl(row));
            bevel->SetAlign(static_cast<TAlign>(row.align));
            ApplyBounds(bevel, row);
            break;
        }
        case RowKind::Panel: {
            auto* panel = Create<TPanel>(&form_);
            Register(row, panel);
            panel->SetBevelOuter(static_cast<TPanelBevel>(row.bevelOuter));
            panel->SetBevelInner(static_cast<TPanelBevel>(row.bevelInner));
            panel->SetBorderWidth(row.borderWidth);
            panel->SetCaption(row.text);
            panel->SetVisible(row.visible);
            panel->SetParent(ParentControl(row));
            panel->SetAlign(static_cast<TAlign>(row.align));
            ApplyBounds(panel, row);
            panel->SetShowHint(row.showHint);
            panel->SetHint(row.hint);
            break;
        }
        case RowKind::Image: {
            auto* image = Create<TImage>(&form_);
            Register(row, image);
            image->SetParent(ParentControl(row));
            ApplyBounds(image, row);
            image->SetCenter(row.center);
            image->SetTransparent(row.transparent);
            if (row.image == imgWhite) image->LoadPicture(row.name);  // the resource of the image's name
            image->SetShowHint(row.showHint);
            image->SetHint(row.hint);
            break;
        }
        case RowKind::Label: {
            auto* label = Create<TLabel>(&form_);
            Register(row, label);
            label->SetParent(ParentControl(row));
            label->SetAlign(static_cast<TAlign>(row.align));
            label->SetAlignment(static_cast<TAlignment>(row.style));
            if (row.fontColor != form_.Font().Color()) label->Font().SetColor(row.fontColor);
            label->SetCaption(row.text);
            label->SetShowHint(row.showHint);
            break;
        }
        case RowKind::ToolBar: {
            auto* bar = Create<TToolBar>(&form_);
            Register(row, bar);
            bar->SetFlat(row.flat);
            if (Given(row.indent)) bar->SetIndent(row.indent);
            if (Given(row.buttonWidth)) bar->SetButtonWidth(row.buttonWidth);
            bar->SetParent(ParentControl(row));
            bar->SetAlign(static_cast<TAlign>(row.align));
            ApplyBounds(bar, row);
            bar->SetAutoSize(row.autoSize);
            bar->SetShowHint(row.showHint);
            break;
        }
        case RowKind::ToolButton:
        case RowKind::ToolSep: {
            auto* button = Create<TToolButton>(&form_);
            Register(row, button);
            if (row.kind == RowKind::ToolSep) {
                button->SetStyle(tbsSeparator);
                button->SetWidth(row.width);
            } else {
                button->SetStyle(row.style == TBS_DropDown                                ? tbsDropDown
                                 : row.style == TBS_Check || row.style == TBS_CheckGrouped ? tbsCheck
                                                                                          : tbsButton);
                button->SetGrouped(row.style == TBS_CheckGrouped);
                button->SetHint(row.hint);
                button->SetCaption(row.text);
                button->SetImageIndex(row.image);
            }
            button->SetParent(Find<TToolBar>(row.parent, "ツールバー"));
            break;
        }
        case RowKind::PageControl: {
            auto* pages = Create<TPageControl>(&form_);
            Register(row, pages);
            pages->SetParent(ParentControl(row));
            pages->SetAlign(static_cast<TAlign>(row.align));
            ApplyBounds(pages, row);
            pages->SetTabStop(row.tabStop);
            break;
        }
        case RowKind::OpenDialog: {
            auto* dialog = Create<TOpenDialog>(&form_);
            dialog->Options = row.flags;
            dialog->Title = row.text;
            dialog->InitialDir = row.initialDir;
            dialog->DefaultExt = row.defaultExt;
            dialog->Filter = row.filter;
            Register(row, dialog);
            break;
        }
        case RowKind::TabSheet: {
            auto* sheet = Create<TTabSheet>(&form_);
            Register(row, sheet);
            sheet->SetParent(Find<TPageControl>(row.parent, "ページ"));
            sheet->SetCaption(row.text);
            break;
        }
        case RowKind::HookHotKey: {
            auto* hotKeys = Create<THookHotKey>(&form_);
            hotKeys->Activate = row.enabled;
            Register(row, hotKeys);
            break;
        }
        case RowKind::TaskTray: {
            auto* tray = Create<TTaskTray>(&form_);
            Register(row, tray);
            tray->SetTipString(row.text);
            tray->SetIconID(row.number);
            if (row.image == icoDesign) {
                // The icon of the tray's resource, at the size the notification area shows.
                TIcon icon;
                icon.SetHandle(static_cast<HICON>(LoadImageA(GetModuleHandleA(nullptr), "TASKTRAY", IMAGE_ICON,
                                                             GetSystemMetrics(SM_CXSMICON),
                                                             GetSystemMetrics(SM_CYSMICON), 0)));
                if (!icon.Empty()) tray->SetIcon(&icon);
            }
            tray->SetRegistered(row.enabled);
            break;
        }
        case RowKind::Later:
            result_.notCreated.emplace_back(row.name);
            break;
        }
    }

    // References and events, once every component exists.
    void Resolve(const LayoutRow& row) {
        TComponent* c = row.kind == RowKind::Form ? &form_ : nullptr;
        if (!c && *row.name && row.kind != RowKind::Later) c = result_.byName.at(row.name);
        switch (row.kind) {
        case RowKind::Form:
            if (!NoReference(row.menu)) form_.SetMenu(Find<TMainMenu>(row.menu, "メニュー"));
            Bind(row, c, 0, "OnCreate", [&](TNotifyEvent e) { form_.OnCreate = std::move(e); });
            Bind(row, c, 1, "OnDestroy", [&](TNotifyEvent e) { form_.OnDestroy = std::move(e); });
            BindTyped(row, c, 2, "OnClose");
            BindTyped(row, c, 3, "OnKeyDown");
            break;
        case RowKind::TaskTray: {
            auto* tray = static_cast<TTaskTray*>(c);
            if (!NoReference(row.menu)) tray->SetPopupMenuL(Find<TPopupMenu>(row.menu, "ポップアップメニュー"));
            if (!NoReference(row.menuR)) tray->SetPopupMenuR(Find<TPopupMenu>(row.menuR, "ポップアップメニュー"));
            BindTyped(row, c, 0, "OnMouseDown");
            break;
        }
        case RowKind::Timer: {
            auto* timer = static_cast<TTimer*>(c);
            Bind(row, c, 0, "OnTimer", [&](TNotifyEvent e) { timer->SetOnTimer(std::move(e)); });
            break;
        }
        case RowKind::MenuRoot: {
            auto* menu = static_cast<TMenu*>(c);
            if (!NoReference(row.images)) menu->SetImages(Find<TCustomImageList>(row.images, "画像リスト"));
            if (auto* popup = dynamic_cast<TPopupMenu*>(menu))
                Bind(row, c, 0, "OnPopup", [&](TNotifyEvent e) { popup->OnPopup = std::move(e); });
            break;
        }
        case RowKind::MenuItem: {
            auto* item = static_cast<TMenuItem*>(c);
            Bind(row, c, 0, "OnClick", [&](TNotifyEvent e) { item->OnClick = std::move(e); });
            break;
        }
        case RowKind::Panel: {
            auto* panel = static_cast<TPanel*>(c);
            if (!NoReference(row.menu)) panel->SetPopupMenu(Find<TPopupMenu>(row.menu, "ポップアップメニュー"));
            Bind(row, c, 0, "OnDblClick", [&](TNotifyEvent e) { panel->OnDblClick = std::move(e); });
            break;
        }
        case RowKind::Image: {
            auto* image = static_cast<TImage*>(c);
            Bind(row, c, 0, "OnClick", [&](TNotifyEvent e) { image->OnClick = std::move(e); });
            break;
        }
        case RowKind::Label: {
            auto* label = static_cast<TLabel*>(c);
            Bind(row, c, 0, "OnDblClick", [&](TNotifyEvent e) { label->OnDblClick = std::move(e); });
            break;
        }
        case RowKind::ToolBar: {
            auto* bar = static_cast<TToolBar*>(c);
            if (!NoReference(row.images)) bar->SetImages(Find<TImageList>(row.images, "画像リスト"));
            break;
        }
        case RowKind::ToolButton: {
            auto* button = static_cast<TToolButton*>(c);
            if (!NoReference(row.menu)) button->SetDropdownMenu(Find<TPopupMenu>(row.menu, "ドロップダウンメニュー"));
            Bind(row, c, 0, "OnClick", [&](TNotifyEvent e) { button->OnClick = std::move(e); });
            break;
        }
        case RowKind::PageControl:
            static_cast<TPageControl*>(c)->SetActivePageIndex(row.number);
            break;
        case RowKind::HookHotKey:
            BindTyped(row, c, 0, "OnHotKey");
            break;
        case RowKind::OpenDialog: {
            auto* dialog = static_cast<TOpenDialog*>(c);
            Bind(row, c, 0, "OnShow", [&](TNotifyEvent e) { dialog->OnShow = std::move(e); });
            break;
        }
        case RowKind::Later:
            for (const char* e : row.events) Unbound(e);
            break;
        default:
            break;
        }
    }

    template <class Set>
    void Bind(const LayoutRow& row, TComponent* c, int slot, const char* event, Set set) {
        const char* name = row.events[slot];
        if (NoHandler(name)) return;
        TNotifyEvent handler = handlers_(name);
        if (!handler) {
            Unbound(name);
            return;
        }
        set(std::move(handler));
        result_.bound.push_back({c == &form_ ? nullptr : c, event, name});
    }

    void BindTyped(const LayoutRow& row, TComponent* c, int slot, const char* event) {
        const char* name = row.events[slot];
        if (NoHandler(name)) return;
        if (!typed_ || !typed_(c, event, name)) {
            Unbound(name);
            return;
        }
        result_.bound.push_back({c == &form_ ? nullptr : c, event, name});
    }

    void Unbound(const char* name) {
        if (NoHandler(name)) return;
        if (std::find(result_.unbound.begin(), result_.unbound.end(), name) == result_.unbound.end())
            result_.unbound.emplace_back(name);
    }

    TForm& form_;
    const HandlerLookup& handlers_;
    const TypedBinder& typed_;
    std::string formName_;
    FormBuild result_;
};

}  // namespace

FormBuild BuildForm(TForm& form, std::span<const LayoutRow> rows, const HandlerLookup& handlers,
                    const TypedBinder& typed) {
    return Builder(form, handlers, typed).Run(rows);
}
