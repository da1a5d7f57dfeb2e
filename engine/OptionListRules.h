// The options dialog's three list pages without their windows: loading and
// saving the list sections, the separator rule, and which typed values the
// settings file can hold so that they read back as typed.
#pragma once

#include <string>
#include <vector>

#include "engine/SettingsFile.h"

// A list as the options dialog loaded it: its rows, and the ItemCount read,
// which decides whether the section is erased before it is written again.
struct LoadedList {
    std::vector<ListRow> Rows;
    int CountAtLoad = 0;
};
LoadedList LoadList(const Profile& ini, const ListSection& list);

// A user tag or tool titled exactly "-" is a separator line.
bool IsSeparatorTitle(const std::string& title);
// The row as it is kept and stored: every field after the title empty for a
// separator of UserTag or Tools; ThroughWindow rows unchanged.
ListRow StoredRow(const ListSection& list, ListRow row);

// The options dialog's save: the section erased when the count at load was
// above 0, then ItemCount and every row in order, separators emptied and each
// value quoted where a read would change it (EncodeString).
void SaveList(Profile& ini, const ListSection& list, const std::vector<ListRow>& rows, int countAtLoad);

// What no writing can keep: a line break ends the value's line, and a read
// gives back at most 2047 bytes (2046 of a quoted value under Wine).
enum class ValueFault { None, LineBreak, TooLong };
ValueFault CheckStorableValue(const std::string& value);
inline constexpr std::size_t MaxStoredValue = 2047;        // bytes
inline constexpr std::size_t MaxQuotedStoredValue = 2046;  // bytes

// The item dialog's refusal: which field, and why.
std::string ValueFaultMessage(const std::string& fieldName, ValueFault fault);

// Where the selected row goes when moved one row up or down, or -1 when it
// stays (nothing selected, first row up, last row down).
int MoveTarget(int count, int selected, bool up);
