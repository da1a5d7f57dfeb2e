// Dialog controls over the common controls:
//   TUpDown    "msctls_updown32" attached to a TEdit (Associate): Min, Max, Increment,
//              Position; no thousands separator, no wrap. Position reads the edit:
//              a number outside the range counts as the nearest bound, text that is
//              no number leaves the last valid position.
//   THotKey    "msctls_hotkey32": HotKey as a TShortCut, or as the chord text of
//              classlib/ShortCut ("Ctrl+Alt+H"; "" = empty field). A key without
//              modifier is an invalid combination, with no substitute modifiers
//              (SetRules changes that).
//   TListView  "SysListView32" in report style, one selected row at most: Columns
//              (caption, width), Items (caption + sub-items), Selected, ItemFocused,
//              RowSelect, HideSelection, ShowColumnHeaders, ColumnClick; never edited
//              in place. OnDblClick (NM_DBLCLK), OnKeyDown from TWinControl.
//
//   TEdit* e = Create<TEdit>(form); e->SetParent(group);
//   TUpDown* u = Create<TUpDown>(form); u->SetParent(group);
//   u->SetMin(0); u->SetMax(9999); u->SetIncrement(10); u->SetAssociate(e); u->SetPosition(100);
//   TListView* l = Create<TListView>(form); l->SetParent(sheet);
//   l->AddColumn("タイトル", 180); l->AddColumn("タグ", 220);
//   TListItem* row = l->Items().Add(); row->SetCaption("見出し"); row->AddSubItem("<H1>");
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <memory>
#include <string>
#include <vector>

#include "classlib/ShortCut.h"
#include "classlib/StdCtrls.h"

class TUpDown : public TWinControl {
public:
    explicit TUpDown(TComponent* owner);

    TEdit* Associate() const { return associate_; }
    void SetAssociate(TEdit* edit);
    int Min() const { return min_; }
    int Max() const { return max_; }
    void SetMin(int value);
    void SetMax(int value);
    int Increment() const { return increment_; }
    void SetIncrement(int value);
    int Position();
    // Held to the range; the edit shows the number.
    void SetPosition(int value);

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowHandle(const TCreateParams& params) override;
    void Notification(TComponent* component, TOperation operation) override;

private:
    int Clamp(long value) const;

    TEdit* associate_ = nullptr;
    int min_ = 0, max_ = 100, increment_ = 1;
    int position_ = 0;
};

class THotKey : public TWinControl {
public:
    explicit THotKey(TComponent* owner);

    TShortCut HotKey() const;
    void SetHotKey(TShortCut shortCut);
    std::string Text() const { return ShortCutToText(HotKey()); }
    // A text that does not parse gives the empty field.
    void SetText(const std::string& text) { SetHotKey(TextToShortCut(text)); }
    // HKCOMB_* combinations that are invalid, HOTKEYF_* modifiers put in their place.
    void SetRules(WORD invalidCombinations, WORD substituteModifiers);

    TNotifyEvent OnChange;

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowHandle(const TCreateParams& params) override;
    void WndProc(TMessage& message) override;

private:
    TShortCut hotKey_ = 0;
    WORD invalid_ = HKCOMB_NONE;
    WORD substitute_ = 0;
};

class TListView;

class TListItem {
public:
    TListItem(TListView* owner) : owner_(owner) {}
    int Index() const;
    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    int SubItemCount() const { return static_cast<int>(subItems_.size()); }
    // "" past the last.
    std::string SubItem(int index) const;
    // Grows the list of sub-items as needed.
    void SetSubItem(int index, const std::string& text);
    void AddSubItem(const std::string& text) { SetSubItem(SubItemCount(), text); }
    const std::vector<std::string>& SubItems() const { return subItems_; }

private:
    friend class TListView;
    TListView* owner_;
    std::string caption_;
    std::vector<std::string> subItems_;
};

class TListItems {
public:
    explicit TListItems(TListView* owner) : owner_(owner) {}
    int Count() const { return static_cast<int>(items_.size()); }
    TListItem* Item(int index) const { return items_.at(static_cast<std::size_t>(index)).get(); }
    TListItem* Add() { return Insert(Count()); }
    // Before the row at `index` (at the end when out of range).
    TListItem* Insert(int index);
    void Delete(int index);
    void Clear();
    int IndexOf(const TListItem* item) const;

private:
    friend class TListView;
    TListView* owner_;
    std::vector<std::unique_ptr<TListItem>> items_;
};

struct TListColumn {
    std::string Caption;
    int Width;
};

class TListView : public TWinControl {
public:
    explicit TListView(TComponent* owner);

    int AddColumn(const std::string& caption, int width);
    const std::vector<TListColumn>& Columns() const { return columns_; }
    TListItems& Items() { return items_; }
    const TListItems& Items() const { return items_; }

    TListItem* Selected() const;
    void SetSelected(TListItem* item);  // nullptr: no row selected
    TListItem* ItemFocused() const;
    void SetItemFocused(TListItem* item);

    void SetRowSelect(bool on) { rowSelect_ = on; ApplyExStyle(); }
    void SetHideSelection(bool on) { hideSelection_ = on; ApplyStyle(); }
    void SetShowColumnHeaders(bool on) { showHeaders_ = on; ApplyStyle(); }
    void SetColumnClick(bool on) { columnClick_ = on; ApplyStyle(); }

protected:
    void CreateParams(TCreateParams& params) override;
    void CreateWindowHandle(const TCreateParams& params) override;
    void WndProc(TMessage& message) override;

private:
    friend class TListItem;
    friend class TListItems;
    DWORD ListStyle() const;
    void ApplyStyle();
    void ApplyExStyle();
    void NativeInsert(int index);
    void NativeText(int index, int column, const std::string& text);
    int StateIndex(UINT state) const;
    void SetState(int index, UINT state, UINT mask);

    std::vector<TListColumn> columns_;
    TListItems items_{this};
    bool rowSelect_ = false;
    bool hideSelection_ = true;
    bool showHeaders_ = true;
    bool columnClick_ = true;
    int pendingSelected_ = -1, pendingFocused_ = -1;  // before the window exists
};
