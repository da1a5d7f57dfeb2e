// The options dialog's list pages (user tags on page 9, ignored windows on
// page 5, external tools on page 4) and its item dialogs. The dialog calls
// these at fixed points: CreateListPages from its constructor, CreateItemDialogs
// from FormCreate, the loads and NoWinBt_UpdateClick from FormShow, the saves
// from FormClose on OK (a throw there is reported once, the close goes on),
// ReleaseItemDialogs from FormClose in every case, KeySetButtonClick from the
// button "仮想キーの設定..." on page 1.
#include <functional>
#include <string>
#include <vector>

#include "classlib/Application.h"
#include "engine/DeliveryRules.h"
#include "engine/OptionListRules.h"
#include "engine/Winplace.h"
#include "ui/ControlPlacement.h"
#include "ui/KeySetForm.h"
#include "ui/OptionForm.h"
#include "ui/TagEditForm.h"
#include "ui/ToolForm.h"

int UserTagCountAtLoad = 0;
int ThroughWindowCountAtLoad = 0;
int ToolCountAtLoad = 0;

// One list page of rows edited through an item dialog: user tags or tools.
struct ItemListPage {
    const ListSection* section;
    TListView* TPlzOptionForm::*list;
    TForm* (*dialog)();
    std::vector<TEdit*> (*fields)();  // the dialog's fields: title first, then one per sub-item
    int* result;
};

namespace {

struct ColumnRow {
    const char* caption;
    int width;
};

const ItemListPage kUserTagPage{
    &UserTagSection, &TPlzOptionForm::ListView1, [] { return static_cast<TForm*>(TagEditForm); },
    [] { return std::vector<TEdit*>{TagEditForm->Edit1, TagEditForm->Edit2}; }, &TagEditResult};
const ItemListPage kToolPage{
    &ToolsSection, &TPlzOptionForm::ListView4, [] { return static_cast<TForm*>(ToolForm); },
    [] {
        return std::vector<TEdit*>{ToolForm->Tool_Name, ToolForm->Tool_File, ToolForm->Tool_Prm, ToolForm->Tool_TmpDir};
    },
    &ToolEditResult};

TListView* MakeList(TPlzOptionForm& form, TListView*& field, const char* name, TWinControl* parent, int left,
                    int top, int width, int height, std::initializer_list<ColumnRow> columns) {
    PlaceControl(form, field, parent, name, left, top, width, height);
    field->SetRowSelect(true);
    field->SetHideSelection(false);
    field->SetColumnClick(false);
    for (const ColumnRow& c : columns) field->AddColumn(c.caption, c.width);
    return field;
}

ListRow RowOf(const TListItem& item, std::size_t fields) {
    ListRow row{item.Caption()};
    for (std::size_t f = 1; f < fields; ++f) row.push_back(item.SubItem(static_cast<int>(f - 1)));
    return row;
}

void SetRow(TListItem& item, const ListRow& row) {
    item.SetCaption(row.at(0));
    for (std::size_t f = 1; f < row.size(); ++f) item.SetSubItem(static_cast<int>(f - 1), row[f]);
}

std::vector<ListRow> RowsOf(const TListView& list, const ListSection& section) {
    std::vector<ListRow> rows;
    for (int i = 0; i < list.Items().Count(); ++i) rows.push_back(RowOf(*list.Items().Item(i), section.Fields.size()));
    return rows;
}

void Load(TListView& list, const ListSection& section, int& countAtLoad) {
    list.Items().Clear();
    const IniProfile ini;
    const LoadedList loaded = LoadList(ini, section);
    countAtLoad = loaded.CountAtLoad;
    for (const ListRow& row : loaded.Rows) SetRow(*list.Items().Add(), row);
}

void Save(const TListView& list, const ListSection& section, int countAtLoad) {
    IniProfile ini;
    SaveList(ini, section, RowsOf(list, section), countAtLoad);
}

int SelectedIndex(const TListView& list) {
    const TListItem* item = list.Selected();
    return item ? item->Index() : -1;
}

// What the item dialog gave back: its fields, as they are stored.
ListRow DialogRow(const ItemListPage& page) {
    ListRow row;
    for (TEdit* e : page.fields()) row.push_back(e->Text());
    return StoredRow(*page.section, row);
}

}  // namespace

// ---- creation --------------------------------------------------------------

void TPlzOptionForm::CreateListPages() {
    TTabSheet* tools = Page(4);
    MakeList(*this, ListView4, "ListView4", tools, 8, 8, 317, 240,
             {{"名前", 200}, {"実行ファイル", 120}, {"コマンドライン", 120}, {"作業フォルダ", 120}});
    ListView4->OnDblClick = Bind(this, &TPlzOptionForm::Tool_Bt_EditClick);
    ListView4->OnKeyDown = Bind(this, &TPlzOptionForm::ListView4KeyDown);
    PlaceButton(*this, Tool_Bt_Ins, tools, "Tool_Bt_Ins", "追加", 333, 8, 68, 22, &TPlzOptionForm::Tool_Bt_InsClick);
    PlaceButton(*this, Tool_Bt_Edit, tools, "Tool_Bt_Edit", "編集", 333, 36, 68, 22, &TPlzOptionForm::Tool_Bt_EditClick);
    PlaceButton(*this, Tool_Bt_Del, tools, "Tool_Bt_Del", "削除", 333, 64, 68, 22, &TPlzOptionForm::Tool_Bt_DelClick);
    PlaceButton(*this, Tool_Bt_Up, tools, "Tool_Bt_Up", "上へ", 333, 198, 68, 22, &TPlzOptionForm::Tool_Bt_UpClick);
    PlaceButton(*this, Tool_Bt_Down, tools, "Tool_Bt_Down", "下へ", 333, 226, 68, 22, &TPlzOptionForm::Tool_Bt_DownClick);

    TTabSheet* windows = Page(5);
    PlaceLabel(*this, windows, "現在表示されているウィンドウ:", 8, 6);
    MakeList(*this, ListView3, "ListView3", windows, 8, 22, 393, 96, {{"", 200}, {"", 160}});
    ListView3->SetShowColumnHeaders(false);
    ListView3->OnDblClick = Bind(this, &TPlzOptionForm::NoWinBt_SelClick);
    PlaceButton(*this, NoWinBt_Sel, windows, "NoWinBt_Sel", "↓", 8, 122, 40, 22, &TPlzOptionForm::NoWinBt_SelClick);
    PlaceButton(*this, NoWinBt_Update, windows, "NoWinBt_Update", "最新の情報に更新", 281, 122, 120, 22,
                &TPlzOptionForm::NoWinBt_UpdateClick);
    PlaceControl(*this, Edit1, windows, "Edit1", 8, 151, 180, 20);
    PlaceControl(*this, Edit2, windows, "Edit2", 192, 151, 137, 20);
    Edit2->SetReadOnly(true);
    Edit2->SetColor(clBtnFace);
    Edit2->SetTabStop(false);
    PlaceButton(*this, NoWinBt_Ins, windows, "NoWinBt_Ins", "追加", 333, 150, 68, 22, &TPlzOptionForm::NoWinBt_InsClick);
    MakeList(*this, ListView2, "ListView2", windows, 8, 178, 321, 70, {{"名前", 200}, {"ウィンドウクラス名", 160}});
    ListView2->OnDblClick = Bind(this, &TPlzOptionForm::ListView2DblClick);
    PlaceButton(*this, NoWinBt_Del, windows, "NoWinBt_Del", "削除", 333, 178, 68, 22, &TPlzOptionForm::NoWinBt_DelClick);

    TTabSheet* tags = Page(9);
    MakeList(*this, ListView1, "ListView1", tags, 8, 8, 317, 240, {{"タイトル", 180}, {"タグ", 220}});
    ListView1->OnDblClick = Bind(this, &TPlzOptionForm::ListView1DblClick);
    ListView1->OnKeyDown = Bind(this, &TPlzOptionForm::ListView1KeyDown);
    PlaceButton(*this, TagBt_Ins, tags, "TagBt_Ins", "追加", 333, 8, 68, 22, &TPlzOptionForm::TagBt_InsClick);
    PlaceButton(*this, TagBt_Edit, tags, "TagBt_Edit", "編集", 333, 36, 68, 22, &TPlzOptionForm::TagBt_EditClick);
    PlaceButton(*this, TagBt_Del, tags, "TagBt_Del", "削除", 333, 64, 68, 22, &TPlzOptionForm::TagBt_DelClick);
    PlaceButton(*this, TagBt_Up, tags, "TagBt_Up", "上へ", 333, 198, 68, 22, &TPlzOptionForm::TagB_UpClick);
    PlaceButton(*this, TagBt_Down, tags, "TagBt_Down", "下へ", 333, 226, 68, 22, &TPlzOptionForm::TagBt_DownClick);
}

void TPlzOptionForm::CreateItemDialogs() {
    TagEditForm = Create<TTagEditForm>(Application);
    KeySetForm = Create<TKeySetForm>(Application);
    ToolForm = Create<TToolForm>(Application);
}

void TPlzOptionForm::ReleaseItemDialogs() {
    if (TagEditForm) TagEditForm->Release();
    if (KeySetForm) KeySetForm->Release();
    if (ToolForm) ToolForm->Release();
    TagEditForm = nullptr;
    KeySetForm = nullptr;
    ToolForm = nullptr;
}

// ---- loading and saving ----------------------------------------------------

void TPlzOptionForm::LoadUserTagItems() { Load(*ListView1, UserTagSection, UserTagCountAtLoad); }
void TPlzOptionForm::LoadThroughWindowItems() { Load(*ListView2, ThroughWindowSection, ThroughWindowCountAtLoad); }
void TPlzOptionForm::LoadToolItems() { Load(*ListView4, ToolsSection, ToolCountAtLoad); }
void TPlzOptionForm::SaveUserTagItems() { Save(*ListView1, UserTagSection, UserTagCountAtLoad); }
void TPlzOptionForm::SaveThroughWindowItems() { Save(*ListView2, ThroughWindowSection, ThroughWindowCountAtLoad); }
void TPlzOptionForm::SaveToolItems() { Save(*ListView4, ToolsSection, ToolCountAtLoad); }

// ---- rows through the item dialogs ------------------------------------------

void TPlzOptionForm::PlaceItemDialog(TForm& dialog) {
    const POINT origin = ClientToScreen(POINT{0, 0});
    dialog.SetLeft(origin.x);
    dialog.SetTop(origin.y);
}

void TPlzOptionForm::AddItem(const ItemListPage& page) {
    TForm& dialog = *page.dialog();
    PlaceItemDialog(dialog);
    for (TEdit* e : page.fields()) e->SetText("");
    dialog.ShowModal();
    if (*page.result == 0) return;
    TListView& list = *(this->*page.list);
    TListItem* item = list.Items().Add();
    SetRow(*item, DialogRow(page));
    list.SetSelected(item);
}

void TPlzOptionForm::EditItem(const ItemListPage& page) {
    TListView& list = *(this->*page.list);
    TListItem* item = list.Selected();
    if (!item) return;
    TForm& dialog = *page.dialog();
    PlaceItemDialog(dialog);
    const std::vector<TEdit*> fields = page.fields();
    const ListRow row = RowOf(*item, fields.size());
    for (std::size_t f = 0; f < fields.size(); ++f) fields[f]->SetText(row[f]);
    dialog.ShowModal();
    if (*page.result != 0) SetRow(*item, DialogRow(page));
}

void TPlzOptionForm::DeleteItem(TListView& list) {
    TListItem* item = list.Selected();
    if (!item) return;
    if (MessageBoxA(Handle(), "選択されているアイテムを削除してよろしいですか？", "アイテム削除の確認",
                    MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    list.Items().Delete(item->Index());
    list.SetSelected(list.Items().Count() > 0 ? list.ItemFocused() : nullptr);
}

void TPlzOptionForm::MoveItem(TListView& list, std::size_t fields, bool up) {
    const int from = SelectedIndex(list);
    const int to = MoveTarget(list.Items().Count(), from, up);
    if (to < 0) return;
    const ListRow row = RowOf(*list.Items().Item(from), fields);
    list.Items().Delete(from);
    TListItem* item = list.Items().Insert(to);
    SetRow(*item, row);
    list.SetSelected(item);
    list.SetItemFocused(item);
}

void TPlzOptionForm::TagBt_InsClick(TObject*) { AddItem(kUserTagPage); }
void TPlzOptionForm::TagBt_EditClick(TObject*) { EditItem(kUserTagPage); }
void TPlzOptionForm::ListView1DblClick(TObject*) {
    if (ListView1->Selected()) TagBt_EditClick(this);
}
void TPlzOptionForm::TagBt_DelClick(TObject*) { DeleteItem(*ListView1); }
void TPlzOptionForm::ListView1KeyDown(TObject*, WORD& Key, TShiftState) {
    if (Key == VK_DELETE && ListView1->Selected()) TagBt_DelClick(this);
}
void TPlzOptionForm::TagB_UpClick(TObject*) { MoveItem(*ListView1, UserTagSection.Fields.size(), true); }
void TPlzOptionForm::TagBt_DownClick(TObject*) { MoveItem(*ListView1, UserTagSection.Fields.size(), false); }

void TPlzOptionForm::Tool_Bt_InsClick(TObject*) { AddItem(kToolPage); }
void TPlzOptionForm::Tool_Bt_EditClick(TObject*) { EditItem(kToolPage); }
void TPlzOptionForm::Tool_Bt_DelClick(TObject*) { DeleteItem(*ListView4); }
void TPlzOptionForm::ListView4KeyDown(TObject*, WORD& Key, TShiftState) {
    if (Key == VK_DELETE && ListView4->Selected()) Tool_Bt_DelClick(this);
}
void TPlzOptionForm::Tool_Bt_UpClick(TObject*) { MoveItem(*ListView4, ToolsSection.Fields.size(), true); }
void TPlzOptionForm::Tool_Bt_DownClick(TObject*) { MoveItem(*ListView4, ToolsSection.Fields.size(), false); }

// ---- ignored windows -------------------------------------------------------

namespace {

BOOL CALLBACK WindowListEnumProc(HWND window, LPARAM param) {
    auto* list = reinterpret_cast<TListView*>(param);
    char title[256] = {}, className[256] = {};
    GetWindowTextA(window, title, sizeof title);
    GetClassNameA(window, className, sizeof className);
    if (!IsWindowVisible(window) || !IsWindowEnabled(window) || IsExcludedWindowClass(className)) return TRUE;
    TListItem* item = list->Items().Add();
    item->SetCaption(title);
    item->AddSubItem(className);
    return TRUE;
}

}  // namespace

void TPlzOptionForm::NoWinBt_UpdateClick(TObject*) {
    ListView3->Items().Clear();
    EnumWindows(WindowListEnumProc, reinterpret_cast<LPARAM>(ListView3));
}

void TPlzOptionForm::NoWinBt_SelClick(TObject*) {
    TListItem* item = ListView3->Selected();
    if (!item) return;
    Edit1->SetText(item->Caption());
    Edit2->SetText(item->SubItem(0));
    Edit1->SetFocus();
}

void TPlzOptionForm::NoWinBt_InsClick(TObject*) {
    if (Edit1->Text().empty() || Edit2->Text().empty()) return;
    TListItem* item = ListView2->Items().Add();
    item->SetCaption(Edit1->Text());
    item->AddSubItem(Edit2->Text());
    Edit1->SetText("");
    Edit2->SetText("");
}

void TPlzOptionForm::NoWinBt_DelClick(TObject*) { DeleteItem(*ListView2); }

void TPlzOptionForm::ListView2DblClick(TObject*) {
    TListItem* item = ListView2->Selected();
    if (!item) return;
    Edit1->SetText(item->Caption());
    Edit2->SetText(item->SubItem(0));
    Edit1->SetFocus();
    ListView2->Items().Delete(item->Index());
}

// ---- key setting -----------------------------------------------------------

void TPlzOptionForm::KeySetButtonClick(TObject*) {
    PlaceItemDialog(*KeySetForm);
    KeySetForm->ShowModal();
}
