// Cross-checks of the tag data: the tag menu rows, the tag commands, the identifier list and
// the template file must agree, or a menu item inserts nothing (or the wrong tag).
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "tests/layoutdata/TagTableRows.h"

namespace {

using namespace tagtables;

enum RowKind { kRoot, kItem, kSep, kUnnamed };

struct RawRow {
    RowKind kind;
    const char *name, *parent, *caption;
    int image;
    const char* handler;
    unsigned flags;
    const char* images;
};

// Plain arrays first: a constant table compiles in a blink, strings built from it at run time.
constexpr RawRow kRawRows[] = {
#define MENU_ROOT(Name, Kind, Images, OnPopup) {kRoot, #Name, "", "", -1, #OnPopup, 0, #Images},
#define MENU_ITEM(Name, Parent, Caption, Image, OnClick, Flags) \
    {kItem, #Name, #Parent, Caption, Image, #OnClick, Flags, ""},
#define MENU_SEP(Name, Parent) {kSep, #Name, #Parent, "", -1, "NoHandler", 0, ""},
#define MENU_UNNAMED(Parent) {kUnnamed, "", #Parent, "", -1, "NoHandler", 0, ""},
#include "ui/TagMenus.def"
#undef MENU_ROOT
#undef MENU_ITEM
#undef MENU_SEP
#undef MENU_UNNAMED
};

struct Row {
    RowKind kind;
    std::string name;  // empty for the unnamed placeholders
    std::string parent;
    std::string caption;
    int image;
    std::string handler;  // OnClick; OnPopup for a root
    unsigned flags;
    std::string images;  // roots only
    Row(const RawRow& r)
        : kind(r.kind), name(r.name), parent(r.parent), caption(r.caption), image(r.image), handler(r.handler),
          flags(r.flags), images(r.images) {}
};

const std::vector<Row> kRows(std::begin(kRawRows), std::end(kRawRows));

struct Cmd {
    std::string handler;
    TagKind kind;
    std::string arg;
    Cmd(const CommandRow& c) : handler(c.handler), kind(c.kind), arg(c.arg) {}
};

const std::vector<Cmd> kCmds(std::begin(kCommandRows), std::end(kCommandRows));

constexpr const char* kRawIds[] = {
#define TAG_ID(Id) Id,
#include "ui/TagIdentifiers.def"
#undef TAG_ID
};

const std::vector<std::string> kIds(std::begin(kRawIds), std::end(kRawIds));

// Handlers the menus bind that are not tag commands: the pop-ups' opening handlers.
const std::set<std::string> kOpeningHandlers = {"PopupMenu1Popup", "PopupMenu4Popup"};

const std::string kNoHandler = "NoHandler";

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

std::string ReplaceAll(const std::string& s, const std::string& find, const std::string& repl) {
    if (find.empty()) return s;
    std::string out;
    size_t pos = 0;
    for (size_t hit; (hit = s.find(find, pos)) != std::string::npos; pos = hit + find.size())
        out += s.substr(pos, hit - pos) + repl;
    return out + s.substr(pos);
}

size_t Occurrences(const std::string& s, const std::string& what) {
    size_t n = 0;
    for (size_t pos = s.find(what); pos != std::string::npos; pos = s.find(what, pos + what.size())) ++n;
    return n;
}

// Index structures over the rows.
struct Model {
    std::map<std::string, size_t> byName;
    std::map<std::string, std::vector<size_t>> children;  // by parent name, in menu order
    std::map<std::string, const Cmd*> cmd;
    std::map<std::string, std::vector<size_t>> boundTo;  // handler -> item rows

    Model() {
        for (size_t i = 0; i < kRows.size(); ++i) {
            const Row& r = kRows[i];
            if (!r.name.empty()) byName.emplace(r.name, i);
            if (r.kind != kRoot) children[r.parent].push_back(i);
            if (r.kind == kItem && r.handler != kNoHandler) boundTo[r.handler].push_back(i);
        }
        for (const Cmd& c : kCmds) cmd.emplace(c.handler, &c);
    }

    bool HasChildren(const Row& r) const { return !r.name.empty() && children.count(r.name) != 0; }
    bool IsCommand(const Row& r) const { return r.kind == kItem && r.handler != kNoHandler; }

    // The menu a row belongs to: a root's name, or "T7" for the Tag menu below the menu bar.
    std::string MenuOf(const Row& r) const {
        std::string top = r.kind == kRoot ? r.name : r.parent;
        for (auto it = byName.find(top); it != byName.end() && kRows[it->second].kind != kRoot;
             it = byName.find(top))
            top = kRows[it->second].parent;
        return top;
    }

    const Cmd* CmdOf(const Row& r) const {
        auto it = cmd.find(r.handler);
        return it == cmd.end() ? nullptr : it->second;
    }

    // The tag identifier an item hands to the insertion pipeline, if it is a tag command.
    std::optional<std::string> Passes(const Row& r) const {
        const Cmd* c = IsCommand(r) ? CmdOf(r) : nullptr;
        if (!c) return std::nullopt;
        switch (c->kind) {
            case TAG_FIXED:
            case TAG_POPUP_FIXED: return c->arg;
            case TAG_ITEMNAME: return r.name;
            case TAG_STRIP: return ReplaceAll(r.name, c->arg, "");
        }
        return std::nullopt;
    }

    std::vector<size_t> RowsOf(const std::string& menu) const {
        std::vector<size_t> out;
        for (size_t i = 0; i < kRows.size(); ++i)
            if (kRows[i].kind != kRoot && MenuOf(kRows[i]) == menu) out.push_back(i);
        return out;
    }

    bool IsDropDown(const std::string& menu) const {
        return menu.rfind("PopupMenu_", 0) == 0;
    }
};

const Model& M() {
    static const Model m;
    return m;
}

// ---- Html.dat, read as the profile functions read it ----

struct Entry {
    std::string key, raw, value;
};

// Blanks around a value are dropped, and so is one pair of enclosing quotes.
std::string AsProfileReads(std::string v) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!v.empty() && blank(v.back())) v.pop_back();
    size_t b = 0;
    while (b < v.size() && blank(v[b])) ++b;
    v.erase(0, b);
    if (v.size() >= 2 && (v[0] == '"' || v[0] == '\'') && v.back() == v[0]) v = v.substr(1, v.size() - 2);
    return v;
}

struct HtmlDat {
    bool opened = false;
    std::vector<Entry> entries;         // section [Html] only
    std::vector<std::string> badLines;  // neither comment, section nor key=value
    std::map<std::string, const Entry*> byLowerKey;  // first entry per key, as the reader finds it
};

const HtmlDat& Dat() {
    static const HtmlDat dat = [] {
        HtmlDat d;
        std::ifstream in(PZ_HTML_DAT, std::ios::binary);
        d.opened = in.good();
        std::string line, section;
        while (std::getline(in, line)) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line[0] == ';') continue;
            if (line[0] == '[') {
                section = Lower(line.substr(1, line.find(']') - 1));
                continue;
            }
            size_t eq = line.find('=');
            if (eq == std::string::npos || eq == 0) {
                d.badLines.push_back(line);
                continue;
            }
            if (section != "html") continue;
            std::string raw = line.substr(eq + 1);
            d.entries.push_back({line.substr(0, eq), raw, AsProfileReads(raw)});
        }
        for (const Entry& e : d.entries) d.byLowerKey.emplace(Lower(e.key), &e);
        return d;
    }();
    return dat;
}

const Entry* Template(const std::string& id) {
    auto it = Dat().byLowerKey.find(Lower(id));
    return it == Dat().byLowerKey.end() ? nullptr : it->second;
}

// ---- Counts ----

struct Tally {
    int named = 0, separators = 0, submenus = 0, notes = 0, commands = 0, unnamed = 0, other = 0;
};

Tally Count(const std::vector<size_t>& rows) {
    Tally t;
    for (size_t i : rows) {
        const Row& r = kRows[i];
        if (r.kind == kUnnamed) {
            ++t.unnamed;
            continue;
        }
        ++t.named;
        if (r.kind == kSep) ++t.separators;
        else if (M().HasChildren(r)) ++t.submenus;
        else if (r.flags & MIF_Disabled) ++t.notes;
        else if (M().IsCommand(r)) ++t.commands;
        else ++t.other;
    }
    return t;
}

std::vector<std::string> DropDownRoots() {
    std::vector<std::string> out;
    for (const Row& r : kRows)
        if (r.kind == kRoot && M().IsDropDown(r.name)) out.push_back(r.name);
    return out;
}

TEST(TagMenus, ItemCountsPerMenu) {
    std::vector<size_t> dropDownRows;
    for (const std::string& root : DropDownRoots()) {
        auto rows = M().RowsOf(root);
        dropDownRows.insert(dropDownRows.end(), rows.begin(), rows.end());
    }
    struct Case {
        const char* menu;
        std::vector<size_t> rows;
        Tally expected;
    } cases[] = {
        {"T7", M().RowsOf("T7"), {347, 45, 65, 2, 235, 0, 0}},
        // the Tag menu again, plus N124 and the user-tag submenu E1 with its placeholder
        {"PopupMenu1", M().RowsOf("PopupMenu1"), {349, 46, 66, 2, 235, 1, 0}},
        {"PopupMenu4", M().RowsOf("PopupMenu4"), {42, 7, 5, 0, 30, 1, 0}},
        {"drop-downs", dropDownRows, {131, 3, 13, 1, 114, 0, 0}},
    };
    for (const Case& c : cases) {
        Tally t = Count(c.rows);
        SCOPED_TRACE(c.menu);
        EXPECT_EQ(t.named, c.expected.named);
        EXPECT_EQ(t.separators, c.expected.separators);
        EXPECT_EQ(t.submenus, c.expected.submenus);
        EXPECT_EQ(t.notes, c.expected.notes);
        EXPECT_EQ(t.commands, c.expected.commands);
        EXPECT_EQ(t.unnamed, c.expected.unnamed);
        EXPECT_EQ(t.other, 0) << "items that neither open a submenu nor run a command";
    }
    EXPECT_EQ(DropDownRoots().size(), 23u);
}

TEST(TagMenus, RootsAndPictures) {
    int roots = 0;
    for (const Row& r : kRows) {
        if (r.kind != kRoot) continue;
        ++roots;
        if (r.name == "PopupMenu1" || r.name == "PopupMenu4") {
            EXPECT_EQ(r.images, "IL_ToolBt") << r.name;
            EXPECT_EQ(r.handler, r.name + "Popup");
        } else {
            EXPECT_TRUE(M().IsDropDown(r.name)) << r.name;
            EXPECT_EQ(r.images, "NoImages") << r.name;
            EXPECT_EQ(r.handler, kNoHandler) << r.name;
        }
    }
    EXPECT_EQ(roots, 25);
    // A picture index on an item of a menu without a picture list would never be shown.
    for (const Row& r : kRows)
        if (r.kind == kItem && M().IsDropDown(M().MenuOf(r))) { EXPECT_EQ(r.image, -1) << r.name; }
    for (const Row& r : kRows) EXPECT_GE(r.image, -1) << r.name;
    for (const Row& r : kRows) EXPECT_LE(r.image, 87) << r.name;
}

TEST(TagMenus, ComponentNamesAreUnique) {
    std::set<std::string> seen;
    for (const Row& r : kRows)
        if (!r.name.empty()) { EXPECT_TRUE(seen.insert(r.name).second) << "duplicate component " << r.name; }
    EXPECT_EQ(seen.count("T7"), 0u) << "T7 itself belongs to the menu bar rows";
}

TEST(TagMenus, RowsAreInPreOrder) {
    std::set<std::string> defined = {"T7"};
    std::vector<std::string> path;  // ancestors of the previous row, innermost last
    bool pastTagMenu = false;
    for (const Row& r : kRows) {
        if (r.kind == kRoot) {
            pastTagMenu = true;
            path = {r.name};
            defined.insert(r.name);
            continue;
        }
        SCOPED_TRACE(r.name.empty() ? "unnamed item of " + r.parent : r.name);
        EXPECT_TRUE(defined.count(r.parent)) << "parent " << r.parent << " not defined before";
        if (!pastTagMenu && path.empty()) path = {"T7"};
        if (pastTagMenu) { EXPECT_NE(r.parent, "T7") << "the Tag menu rows come first"; }
        auto at = std::find(path.begin(), path.end(), r.parent);
        ASSERT_NE(at, path.end()) << "not a child of the previous row or of one of its ancestors";
        path.erase(at + 1, path.end());
        if (!r.name.empty()) {
            defined.insert(r.name);
            path.push_back(r.name);
        }
    }
}

TEST(TagMenus, OnlySubmenusHaveChildren) {
    for (const Row& r : kRows) {
        if (!M().HasChildren(r) || r.kind == kRoot) continue;
        SCOPED_TRACE(r.name);
        EXPECT_EQ(r.kind, kItem) << "a separator cannot hold items";
        EXPECT_EQ(r.handler, kNoHandler) << "choosing a submenu only opens it";
        EXPECT_EQ(r.flags, 0u);
    }
}

TEST(TagMenus, NotesAndPlaceholders) {
    for (const Row& r : kRows) {
        if (r.kind == kItem && (r.flags & MIF_Disabled)) {
            EXPECT_EQ(r.handler, kNoHandler) << r.name;
            EXPECT_FALSE(M().HasChildren(r)) << r.name;
        }
        if (r.kind == kItem) { EXPECT_FALSE(r.caption.empty()) << r.name; }
        if (r.kind == kItem) { EXPECT_EQ(r.flags & ~MIF_Disabled, 0u) << r.name; }
    }
    // E1 and E3 each hold one placeholder, so that they open as submenus before the user tags load.
    std::map<std::string, int> placeholders;
    for (const Row& r : kRows)
        if (r.kind == kUnnamed) ++placeholders[r.parent];
    EXPECT_EQ(placeholders, (std::map<std::string, int>{{"E1", 1}, {"E3", 1}}));
}

// The run-time user-tag builder addresses E1, E3 and their separators by index.
TEST(TagMenus, UserTagSubmenuIndexes) {
    auto nameAt = [](const std::string& root, size_t index) -> std::string {
        const auto& kids = M().children.at(root);
        return index < kids.size() ? kRows[kids[index]].name : "(none)";
    };
    EXPECT_EQ(nameAt("PopupMenu1", 11), "N124");
    EXPECT_EQ(nameAt("PopupMenu1", 12), "E1");
    EXPECT_EQ(M().children.at("PopupMenu1").size(), 13u);
    EXPECT_EQ(nameAt("PopupMenu4", 15), "N120");
    EXPECT_EQ(nameAt("PopupMenu4", 16), "E3");
    EXPECT_EQ(M().children.at("PopupMenu4").size(), 17u);
}

// ---- Tag commands ----

TEST(TagCommands, KindsAndArguments) {
    std::set<std::string> handlers;
    std::map<TagKind, int> perKind;
    int selfNamed = 0, hidden = 0;
    std::map<std::string, int> alignment;
    for (const Cmd& c : kCmds) {
        SCOPED_TRACE(c.handler);
        EXPECT_TRUE(handlers.insert(c.handler).second) << "duplicate handler";
        ++perKind[c.kind];
        switch (c.kind) {
            case TAG_FIXED:
                if (c.handler == c.arg + "Click") ++selfNamed;
                else if (c.arg.rfind("OP_", 0) == 0) ++alignment[c.arg];
                else if (c.arg.rfind("Etc_Hidden_", 0) == 0) ++hidden;
                else ADD_FAILURE() << "passes " << c.arg;
                break;
            case TAG_ITEMNAME: EXPECT_EQ(c.arg, ""); break;
            case TAG_STRIP:
                EXPECT_TRUE(c.arg == "PM1_" || c.arg == "PM4_") << c.arg;
                break;
            case TAG_POPUP_FIXED: EXPECT_EQ(c.arg.rfind("OP_", 0), 0u) << c.arg; break;
        }
        EXPECT_GT(c.handler.size(), 5u);
        EXPECT_EQ(c.handler.substr(c.handler.size() - 5), "Click");
    }
    EXPECT_EQ(kCmds.size(), 299u);
    EXPECT_EQ(perKind[TAG_FIXED], 214);
    EXPECT_EQ(perKind[TAG_ITEMNAME], 42);
    EXPECT_EQ(perKind[TAG_STRIP], 34);
    EXPECT_EQ(perKind[TAG_POPUP_FIXED], 9);
    EXPECT_EQ(selfNamed, 158);
    EXPECT_EQ(hidden, 3);
    EXPECT_EQ(alignment, (std::map<std::string, int>{{"OP_Left", 13}, {"OP_Center", 12}, {"OP_Right", 13},
                                                     {"OP_Top", 5}, {"OP_Middle", 5}, {"OP_Bottom", 5}}));
}

TEST(TagCommands, EveryMenuHandlerIsATagCommand) {
    for (const Row& r : kRows) {
        if (r.handler == kNoHandler) continue;
        if (r.kind == kRoot) EXPECT_TRUE(kOpeningHandlers.count(r.handler)) << r.name << " " << r.handler;
        else EXPECT_TRUE(M().cmd.count(r.handler)) << r.name << " calls unknown " << r.handler;
    }
}

TEST(TagCommands, EveryTagCommandIsBoundToAMenuItem) {
    for (const Cmd& c : kCmds) EXPECT_TRUE(M().boundTo.count(c.handler)) << c.handler << " is bound nowhere";
}

// Which menus may fire which kind: the item-name commands read the firing item's name, so a
// binding to the wrong item (or to an item of the wrong menu) inserts the wrong tag.
TEST(TagCommands, BindingsFitTheEntryPoints) {
    int fixedInPopupMenu1 = 0;
    for (const Cmd& c : kCmds) {
        SCOPED_TRACE(c.handler);
        const auto it = M().boundTo.find(c.handler);
        if (it == M().boundTo.end()) continue;
        const std::vector<size_t>& items = it->second;
        for (size_t i : items) {
            const Row& r = kRows[i];
            const std::string menu = M().MenuOf(r);
            switch (c.kind) {
                case TAG_FIXED:
                    EXPECT_NE(menu, "PopupMenu4") << r.name;
                    if (menu == "PopupMenu1") ++fixedInPopupMenu1;
                    break;
                case TAG_ITEMNAME: EXPECT_EQ(menu, "T7") << r.name; break;
                case TAG_STRIP:
                    EXPECT_EQ(menu, c.arg == "PM1_" ? "PopupMenu1" : "PopupMenu4") << r.name;
                    EXPECT_EQ(r.name.rfind(c.arg, 0), 0u) << r.name << " lacks the prefix " << c.arg;
                    break;
                case TAG_POPUP_FIXED: EXPECT_EQ(menu, "PopupMenu1") << r.name; break;
            }
        }
        if (c.kind == TAG_ITEMNAME) { EXPECT_EQ(items.size(), 1u); }
        if (c.kind == TAG_STRIP && c.handler != "_PM_TagClick") {
            ASSERT_EQ(items.size(), 1u);
            EXPECT_EQ(kRows[items[0]].name + "Click", c.handler);
        }
    }
    EXPECT_EQ(M().boundTo.at("_PM_TagClick").size(), 197u);
    EXPECT_EQ(fixedInPopupMenu1, 3) << "only the three wrap items of PopupMenu1 use the direct entry point";
    for (const Row& r : kRows) {
        const Cmd* c = M().IsCommand(r) ? M().CmdOf(r) : nullptr;
        if (c && M().IsDropDown(M().MenuOf(r))) { EXPECT_EQ(c->kind, TAG_FIXED) << r.name; }
    }
}

// ---- Identifiers ----

TEST(TagIdentifiers, UniqueAndExactlyWhatTheCommandsPass) {
    std::set<std::string> ids(kIds.begin(), kIds.end()), lower;
    for (const std::string& id : kIds) lower.insert(Lower(id));
    EXPECT_EQ(kIds.size(), 211u);
    EXPECT_EQ(ids.size(), 211u) << "duplicate identifiers";
    EXPECT_EQ(lower.size(), 209u);
    for (const std::string& id : kIds) {
        EXPECT_FALSE(id.empty());
        for (char ch : id) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(ch)) || ch == '_') << id;
    }

    std::set<std::string> passed;
    for (const Cmd& c : kCmds)
        if (c.kind == TAG_FIXED || c.kind == TAG_POPUP_FIXED) passed.insert(c.arg);
    for (const Row& r : kRows)
        if (auto id = M().Passes(r)) passed.insert(*id);
    for (const std::string& id : passed) EXPECT_TRUE(ids.count(id)) << id << " is passed but not listed";
    for (const std::string& id : ids) EXPECT_TRUE(passed.count(id)) << id << " is listed but never passed";
}

// ---- Html.dat ----

TEST(HtmlDat, OneTemplatePerIdentifier) {
    ASSERT_TRUE(Dat().opened) << PZ_HTML_DAT;
    EXPECT_TRUE(Dat().badLines.empty()) << Dat().badLines.front();
    EXPECT_EQ(Dat().entries.size(), 209u);
    EXPECT_EQ(Dat().byLowerKey.size(), Dat().entries.size()) << "a key repeated (letter case ignored) is never read";
    std::set<std::string> used;
    for (const std::string& id : kIds) {
        EXPECT_NE(Template(id), nullptr) << id << " has no template";
        used.insert(Lower(id));
    }
    for (const Entry& e : Dat().entries) EXPECT_TRUE(used.count(Lower(e.key))) << e.key << " is never used";
}

TEST(HtmlDat, TemplatesSurviveTheProfileReader) {
    ASSERT_TRUE(Dat().opened);
    for (const Entry& e : Dat().entries) {
        SCOPED_TRACE(e.key);
        // Only a pair of quotes that keeps an attribute's leading blank may be dropped.
        if (e.value != e.raw) {
            EXPECT_EQ("\"" + e.value + "\"", e.raw) << "the reader would drop blanks or quotes";
        }
        // An attribute goes inside an open tag, after the caret: it brings its own blank.
        if (!e.value.empty() && e.value[0] != '<' && e.value[0] != '&') {
            EXPECT_EQ(e.value.rfind(' ', 0), 0u) << "attribute template without its leading blank";
        }
        EXPECT_FALSE(e.value.empty());
        EXPECT_LE(e.raw.size(), 2047u) << "cut by the 2048-byte buffer";
        for (unsigned char ch : e.raw) EXPECT_TRUE(ch >= 0x20 && ch < 0x7F) << "byte " << int(ch);
    }
}

// Placeholders only in their exact form, at most one selection, and tags that close.
TEST(HtmlDat, TemplatesAreWellFormed) {
    ASSERT_TRUE(Dat().opened);
    static const std::regex closing("</([A-Za-z0-9]+)>");
    for (const Entry& e : Dat().entries) {
        SCOPED_TRACE(e.key + "=" + e.value);
        const std::string& v = e.value;
        EXPECT_LE(Occurrences(v, "%SELSTR%"), 1u);
        std::string rest = ReplaceAll(ReplaceAll(ReplaceAll(v, "%SELSTR%", ""), "%CR%", ""), "%TAB%", "");
        EXPECT_EQ(rest.find('%'), std::string::npos) << "unknown or misspelt placeholder";
        EXPECT_EQ(std::count(v.begin(), v.end(), '<'), std::count(v.begin(), v.end(), '>'));
        EXPECT_EQ(std::count(v.begin(), v.end(), '"') % 2, 0);
        for (std::sregex_iterator it(v.begin(), v.end(), closing), end; it != end; ++it) {
            const std::string tag = (*it)[1];
            const std::string before = v.substr(0, it->position());
            EXPECT_TRUE(before.find("<" + tag + ">") != std::string::npos ||
                        before.find("<" + tag + " ") != std::string::npos)
                << "</" << tag << "> without an opening tag";
        }
        EXPECT_EQ(v.find("%CR%%CR%"), std::string::npos) << "empty line";
        EXPECT_NE(v.substr(v.size() >= 4 ? v.size() - 4 : 0), "%CR%") << "trailing line break";
    }
}

// The copy beside the program, read by the system's own profile reader, gives every identifier
// (both spellings of the case pairs) exactly the template written in the file.
TEST(HtmlDat, ProfileReaderBesideTheProgramAgrees) {
#ifndef _WIN32
    GTEST_SKIP() << "Windows only";
#else
    ASSERT_TRUE(Dat().opened);
    char exe[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, exe, MAX_PATH);
    ASSERT_GT(n, 0u);
    std::string path(exe, n);
    path = path.substr(0, path.find_last_of('\\') + 1) + "Html.dat";
    ASSERT_NE(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES) << path << " not copied by the build";
    for (const std::string& id : kIds) {
        const Entry* e = Template(id);
        if (!e) continue;  // reported by OneTemplatePerIdentifier
        char buf[2048];
        DWORD len = GetPrivateProfileStringA("Html", id.c_str(), "", buf, sizeof buf, path.c_str());
        EXPECT_EQ(std::string(buf, len), e->value) << id;
    }
#endif
}

// ---- Correspondences ----

// PopupMenu1 repeats the Tag menu item by item and inserts the same template for each item.
TEST(TagMenus, PopupMenu1RepeatsTheTagMenu) {
    const std::vector<size_t> tag = M().RowsOf("T7"), pop = M().RowsOf("PopupMenu1");
    ASSERT_EQ(pop.size(), tag.size() + 3);
    std::map<std::string, std::string> counterpart = {{"T7", "PopupMenu1"}};
    int caseOnly = 0, sameHandler = 0;
    for (size_t k = 0; k < tag.size(); ++k) {
        const Row& t = kRows[tag[k]];
        const Row& p = kRows[pop[k]];
        SCOPED_TRACE(t.name + " / " + p.name);
        ASSERT_EQ(p.kind, t.kind);
        EXPECT_EQ(p.parent, counterpart[t.parent]);
        counterpart[t.name] = p.name;
        EXPECT_EQ(p.image, t.image);
        EXPECT_EQ(p.flags, t.flags);
        EXPECT_EQ(M().HasChildren(p), M().HasChildren(t));
        if (t.name == "Table_Dd") {
            EXPECT_EQ(t.caption, "意味(&M) <DD>");
            EXPECT_EQ(p.caption, "意味(&E) <DD>");
        } else {
            EXPECT_EQ(p.caption, t.caption);
        }
        const auto tid = M().Passes(t), pid = M().Passes(p);
        ASSERT_EQ(tid.has_value(), pid.has_value());
        if (!tid) continue;
        if (*tid != *pid) {
            EXPECT_EQ(Lower(*tid), Lower(*pid));
            ++caseOnly;
        }
        const TagKind tk = M().CmdOf(t)->kind, pk = M().CmdOf(p)->kind;
        EXPECT_TRUE(tk == TAG_FIXED || tk == TAG_ITEMNAME);
        if (p.handler == t.handler) ++sameHandler;
        else EXPECT_TRUE(pk == TAG_STRIP || pk == TAG_POPUP_FIXED) << "pop-up items use the pop-up entry point";
    }
    EXPECT_EQ(caseOnly, 2) << "Etc_Form_Method_Get/get and Etc_Hidden_Hidden/hidden";
    EXPECT_EQ(sameHandler, 3) << "the wrap items of the text-area submenu";
    const Row& sep = kRows[pop[tag.size()]];
    EXPECT_EQ(sep.kind, kSep);
    EXPECT_EQ(sep.name, "N124");
}

// The drop-down items repeat the Tag menu item that runs the same command, caption included,
// except for the captions written differently there.
TEST(TagMenus, DropDownItemsRepeatTheTagMenuCaptions) {
    const std::set<std::string> ownCaptions = {"TARGET2",         "TARGETblank1",   "TARGETtop1", "TARGETtop2",
                                               "FRAMEBORDERyes1", "FRAMEBORDERno1", "SELECTED1",  "NORESIZE1"};
    int compared = 0;
    for (const Row& d : kRows) {
        if (!M().IsCommand(d) || !M().IsDropDown(M().MenuOf(d))) continue;
        const Row* tagItem = nullptr;
        for (size_t i : M().boundTo.at(d.handler))
            if (M().MenuOf(kRows[i]) == "T7") tagItem = &kRows[i];
        if (!tagItem) continue;  // the drop-downs' own alignment commands
        ++compared;
        if (ownCaptions.count(d.name)) EXPECT_NE(d.caption, tagItem->caption) << d.name;
        else EXPECT_EQ(d.caption, tagItem->caption) << d.name << " / " << tagItem->name;
    }
    EXPECT_EQ(compared, 114 - 21);
}

// The HTML a caption shows: its last parenthesised part that is more than an access key,
// otherwise the part from the first "<" (up to ".." where the caption abbreviates).
std::string CaptionHtml(const std::string& caption) {
    std::string html;
    for (size_t open = caption.find('('); open != std::string::npos; open = caption.find('(', open + 1)) {
        size_t close = caption.find(')', open);
        if (close == std::string::npos) break;
        std::string inner = caption.substr(open + 1, close - open - 1);
        if (!(inner.size() == 2 && inner[0] == '&')) html = inner;
    }
    if (html.empty()) {
        size_t lt = caption.find('<');
        if (lt == std::string::npos) return "";
        html = caption.substr(lt);
        if (size_t dots = html.find(".."); dots != std::string::npos) html.erase(dots);
        while (!html.empty() && (html.back() == '>' || html.back() == ' ')) html.pop_back();
        size_t space = html.find(' ');
        if (html.substr(0, space).find('=') != std::string::npos) html.erase(0, 1);  // an attribute in <>
    }
    html = ReplaceAll(html, "&", "");
    return ReplaceAll(html, "＆", "&");
}

TEST(HtmlDat, TemplatesInsertWhatTheCaptionsName) {
    ASSERT_TRUE(Dat().opened);
    // Captions that spell their HTML otherwise than the browser wants it.
    const std::set<std::string> spelledOtherwise = {
        "Kihon_DocType",           // shows <HTML> for the document type declaration
        "Etc_Noframes",            // "NOFAMES"
        "Etc_Frame_Marginheight",  // "MARGIHEIGHT"
    };
    int checked = 0;
    for (const Row& r : kRows) {
        const auto id = M().Passes(r);
        if (!id || spelledOtherwise.count(*id)) continue;
        const Entry* e = Template(*id);
        if (!e) continue;  // reported by OneTemplatePerIdentifier
        const std::string html = CaptionHtml(r.caption);
        ASSERT_FALSE(html.empty()) << r.name;
        const std::string plain = ReplaceAll(e->value, "%SELSTR%", "");
        EXPECT_NE(plain.find(html), std::string::npos) << r.name << ": " << html << " not in " << *id << "=" << e->value;
        ++checked;
    }
    EXPECT_GT(checked, 400);
}

// ---- The menu-bar rows, when they exist ----

struct Layout {
    bool present = false;
    std::map<std::string, std::string> menuRowParent;  // MENU_* rows: name -> parent ("" for roots)
    std::set<std::string> tokens;
};

const Layout& MainLayout() {
    static const Layout layout = [] {
        Layout l;
        std::ifstream in(PZ_MAIN_LAYOUT_DEF, std::ios::binary);
        if (!in) return l;
        l.present = true;
        std::stringstream ss;
        ss << in.rdbuf();
        const std::string text = ss.str();
        static const std::regex row(R"(^\s*(MENU_ROOT|MENU_ITEM|MENU_SEP)\(\s*(\w+)\s*,\s*(\w+))");
        static const std::regex word(R"(\b[A-Za-z_]\w*\b)");
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);) {
            std::smatch m;
            if (std::regex_search(line, m, row)) l.menuRowParent[m[2]] = m[1] == "MENU_ROOT" ? "" : m[3].str();
        }
        for (std::sregex_iterator it(text.begin(), text.end(), word), end; it != end; ++it) l.tokens.insert(it->str());
        return l;
    }();
    return layout;
}

TEST(MainLayout, TagMenuHangsOnTheMenuBar) {
    if (!MainLayout().present) GTEST_SKIP() << "no menu-bar rows yet";
    auto it = MainLayout().menuRowParent.find("T7");
    ASSERT_NE(it, MainLayout().menuRowParent.end()) << "T7 row missing";
    EXPECT_EQ(it->second, "MainMenu1");
    for (const auto& [name, parent] : MainLayout().menuRowParent)
        EXPECT_EQ(M().byName.count(name), 0u) << name << " is defined in both files";
}

TEST(MainLayout, TagButtonsUseDirectCommandsAndExistingDropDowns) {
    if (!MainLayout().present) GTEST_SKIP() << "no menu-bar rows yet";
    for (const std::string& token : MainLayout().tokens) {
        if (auto c = M().cmd.find(token); c != M().cmd.end()) {
            EXPECT_EQ(c->second->kind, TAG_FIXED) << token << " reads a menu item's name";
        }
        const bool handler = token.size() > 5 && (token.compare(token.size() - 5, 5, "Popup") == 0 ||
                                                  token.compare(token.size() - 5, 5, "Click") == 0);
        if (token.rfind("PopupMenu_", 0) == 0 && !handler) {
            EXPECT_TRUE(M().byName.count(token) || MainLayout().menuRowParent.count(token)) << token << " undefined";
        }
    }
    for (const std::string& root : DropDownRoots())
        EXPECT_TRUE(MainLayout().tokens.count(root)) << root << " is no button's drop-down";
}

// The window declares the handlers of both files: the tag commands from TagCommands.def,
// the rest (the pop-ups' opening handlers among them) from the handler list.
TEST(MainLayout, HandlerListDeclaresTheOpeningHandlersOnly) {
    std::ifstream in(PZ_MAIN_HANDLERS_DEF, std::ios::binary);
    if (!in) GTEST_SKIP() << "no handler list yet";
    std::set<std::string> declared;
    static const std::regex row(R"(^\s*HANDLER\(\s*(\w+)\s*\))");
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, row)) declared.insert(m[1]);
    }
    for (const std::string& h : kOpeningHandlers) EXPECT_TRUE(declared.count(h)) << h << " undeclared";
    for (const Cmd& c : kCmds) EXPECT_FALSE(declared.count(c.handler)) << c.handler << " declared twice";
}

}  // namespace
