#include "OptionListRules.h"

namespace {

bool KeepsFieldsOfSeparator(const ListSection& list) { return &list == &ThroughWindowSection; }

}  // namespace

LoadedList LoadList(const Profile& ini, const ListSection& list) {
    LoadedList loaded;
    loaded.CountAtLoad = ReadListCount(ini, list);
    loaded.Rows = ReadListSection(ini, list);
    return loaded;
}

bool IsSeparatorTitle(const std::string& title) { return title == "-"; }

ListRow StoredRow(const ListSection& list, ListRow row) {
    row.resize(list.Fields.size());
    if (!KeepsFieldsOfSeparator(list) && IsSeparatorTitle(row[0]))
        for (std::size_t f = 1; f < row.size(); ++f) row[f].clear();
    return row;
}

void SaveList(Profile& ini, const ListSection& list, const std::vector<ListRow>& rows, int countAtLoad) {
    std::vector<ListRow> stored;
    stored.reserve(rows.size());
    for (const ListRow& row : rows) {
        ListRow& out = stored.emplace_back(StoredRow(list, row));
        for (std::string& value : out) value = EncodeString(value);
    }
    WriteListSection(ini, list, stored, countAtLoad);
}

ValueFault CheckStorableValue(const std::string& value) {
    if (value.find_first_of("\r\n") != std::string::npos) return ValueFault::LineBreak;
    if (value.size() > (NeedsQuotes(value) ? MaxQuotedStoredValue : MaxStoredValue)) return ValueFault::TooLong;
    return ValueFault::None;
}

std::string ValueFaultMessage(const std::string& fieldName, ValueFault fault) {
    const char* why = "";
    switch (fault) {
        case ValueFault::None: return "";
        case ValueFault::LineBreak: why = "改行は入れられません。"; break;
        case ValueFault::TooLong: why = "長すぎます。"; break;
    }
    return "「" + fieldName + "」は設定ファイルに保存できません。\n" + why;
}

int MoveTarget(int count, int selected, bool up) {
    if (selected < 0 || selected >= count) return -1;
    const int to = up ? selected - 1 : selected + 1;
    return to < 0 || to >= count ? -1 : to;
}
