// The engine beside RE2 (longest-match mode, Latin-1 so that it reads the same
// bytes) on the system's own patterns: compile time, GSub tag removal on HTML
// selections, Match on window titles. Each RE2 pattern is written to accept the
// same bytes as ours (`.` and [^...] skip NUL, CR and LF); a pair runs only when
// both give the same result on its input. Ratios (ours / RE2 time) come last.
#include <benchmark/benchmark.h>
#include <re2/re2.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "TAWKStr.h"
#include "TREParser.h"
#include "TRE_DFA.h"
#include "TRE_NFA.h"

namespace {

struct PatternPair {
    const char* label;
    std::string ours;
    std::string re2;
};

const std::string kNot = "\\x00\\r\\n";  // what `.` and [^...] never match

// Tag removal (mode 0 uses the first two, mode 1 the third, mode 2 the fourth).
const std::vector<PatternPair>& RemovalPatterns() {
    static const std::vector<PatternPair> p = {
        {"tag_or_comment", "[<]([^<>]*)[>]|[<][!][-][-](.*)[-][-][>]",
         "<([^<>" + kNot + "]*)>|<!--([^" + kNot + "]*)-->"},
        {"reversed", "[>]([^><]*)[<]|[>][-][-](.*)[-][-][!][<]",
         ">([^><" + kNot + "]*)<|>--([^" + kNot + "]*)--!<"},
        {"tag", "[<]([^<>]*)[>]", "<([^<>" + kNot + "]*)>"},
        {"comment_marker", "[<][!][-][-][ 　]*|[ 　]*[-][-][>]",
         "<!--(?: |\\x81\\x40)*|(?: |\\x81\\x40)*-->"},
    };
    return p;
}

// Window titles.
const std::vector<PatternPair>& TitlePatterns() {
    static const std::vector<PatternPair> p = {
        {"bracket", "[\\[].*[\\]]", "\\[[^" + kNot + "]*\\]"},
        {"head_dash", "^.*[ ][-][ ]", "^[^" + kNot + "]*[ ][-][ ]"},
        {"dash_tail", "[ ][-][ ].*$", "[ ][-][ ][^" + kNot + "]*$"},
        {"colon_tail", "[:][ ].*$", "[:][ ][^" + kNot + "]*$"},
    };
    return p;
}

RE2::Options Re2Options() {
    RE2::Options o;
    o.set_longest_match(true);
    o.set_encoding(RE2::Options::EncodingLatin1);
    o.set_log_errors(false);
    return o;
}

// A deterministic HTML selection of about n bytes, Shift-JIS, CR LF lines.
std::string Html(std::size_t n) {
    static const char* const pieces[] = {
        "<p>", "</p>\r\n", "<a href=\"index.html\">", "</a>", "<br>\r\n", "日本語の文章です。",
        "テキスト", "text and words ", "<!-- コメント -->", "<b>", "</b>", "<img\r\nsrc=\"a.gif\">",
        "<<B>>", "<table border=1>\r\n", "<td>表</td>", "<!--<p>古い段落</p>-->\r\n", "　", " ",
    };
    std::uint32_t x = 12345;
    std::string s;
    while (s.size() < n) {
        x = x * 1103515245u + 12345u;
        s += pieces[(x >> 16) % (sizeof pieces / sizeof pieces[0])];
    }
    return s;
}

// A title of exactly 254 bytes, padded inside its path with one-byte characters.
std::string Title(const std::string& head, const std::string& tail) {
    std::string pad;
    while (head.size() + pad.size() + tail.size() < 254) pad += pad.size() % 9 == 8 ? '\\' : 'd';
    return head + pad + tail;
}

const std::vector<std::string>& Titles() {
    static const std::vector<std::string> t = {
        Title("秀丸エディタ - [C:\\ホームページ\\", "\\index.html]"),
        Title("C:\\ホームページ\\", "\\index.html - 秀丸 - 編集"),
        Title("メモ帳 - C:\\ホームページ\\", "\\index.html"),
        Title("TeraPad: C:\\ホームページ\\", "\\index.html"),
    };
    return t;
}

int OursGSub(rx::TAWKStr& awk, std::string& text) { return awk.GSub("", text); }
int Re2GSub(const RE2& re, std::string& text) { return RE2::GlobalReplace(&text, re, ""); }

bool OursMatch(const rx::TAWKStr& awk, const std::string& text, int& start, int& length) {
    return awk.Match(text, start, length) != 0;
}
bool Re2Match(const RE2& re, const std::string& text, int& start, int& length) {
    re2::StringPiece m;
    if (!re.Match(text, 0, text.size(), RE2::UNANCHORED, &m, 1)) return false;
    start = static_cast<int>(m.data() - text.data()) + 1;
    length = static_cast<int>(m.size());
    return true;
}

// Keeps every compiled RE2 and component alive for the run.
std::vector<std::unique_ptr<RE2>> g_re2;
std::vector<std::unique_ptr<rx::TAWKStr>> g_awk;
std::vector<std::string> g_inputs;

void RegisterCompile(const PatternPair& p, const char* group) {
    const std::string base = std::string("compile/") + group + "/" + p.label;
    const std::string ours = p.ours;
    const std::string re2 = p.re2;
    benchmark::RegisterBenchmark((base + "/ours").c_str(), [ours](benchmark::State& st) {
        for (auto _ : st) {
            rx::TREParser parser(ours);
            parser.Run();
            rx::TRE_NFA nfa(parser, rx::LineHeadCode, rx::LineTailCode);
            nfa.Run();
            rx::TRE_DFA dfa(nfa);
            dfa.Run();
            benchmark::DoNotOptimize(dfa.StateCount());
        }
    });
    benchmark::RegisterBenchmark((base + "/re2").c_str(), [re2](benchmark::State& st) {
        const RE2::Options o = Re2Options();
        for (auto _ : st) {
            RE2 re(re2, o);
            benchmark::DoNotOptimize(re.ok());
        }
    });
}

bool RegisterGSub(const PatternPair& p, std::size_t size, const char* sizeLabel) {
    g_inputs.push_back(Html(size));
    const std::string* input = &g_inputs.back();
    auto& awk = g_awk.emplace_back(std::make_unique<rx::TAWKStr>());
    awk->SetRegExp(p.ours);
    auto& re = g_re2.emplace_back(std::make_unique<RE2>(p.re2, Re2Options()));
    std::string a = *input, b = *input;
    const int na = OursGSub(*awk, a);
    const int nb = Re2GSub(*re, b);
    const std::string base = std::string("gsub/") + p.label + "/" + sizeLabel;
    if (!re->ok() || na != nb || a != b) {
        std::fprintf(stderr, "skipped %s: results differ (%d, %d)\n", base.c_str(), na, nb);
        return false;
    }
    rx::TAWKStr* ours = awk.get();
    const RE2* theirs = re.get();
    benchmark::RegisterBenchmark((base + "/ours").c_str(), [ours, input](benchmark::State& st) {
        for (auto _ : st) {
            std::string t = *input;
            benchmark::DoNotOptimize(OursGSub(*ours, t));
        }
        st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * input->size()));
    });
    benchmark::RegisterBenchmark((base + "/re2").c_str(), [theirs, input](benchmark::State& st) {
        for (auto _ : st) {
            std::string t = *input;
            benchmark::DoNotOptimize(Re2GSub(*theirs, t));
        }
        st.SetBytesProcessed(static_cast<std::int64_t>(st.iterations() * input->size()));
    });
    return true;
}

bool RegisterMatch(const PatternPair& p, const std::string& title) {
    auto& awk = g_awk.emplace_back(std::make_unique<rx::TAWKStr>());
    awk->SetRegExp(p.ours);
    auto& re = g_re2.emplace_back(std::make_unique<RE2>(p.re2, Re2Options()));
    int s1 = 0, l1 = 0, s2 = 0, l2 = 0;
    const bool f1 = OursMatch(*awk, title, s1, l1);
    const bool f2 = Re2Match(*re, title, s2, l2);
    const std::string base = std::string("match/") + p.label;
    if (!re->ok() || !f1 || f1 != f2 || s1 != s2 || l1 != l2) {
        std::fprintf(stderr, "skipped %s: results differ (%d,%d / %d,%d)\n", base.c_str(), s1, l1, s2, l2);
        return false;
    }
    g_inputs.push_back(title);
    const std::string* input = &g_inputs.back();
    const rx::TAWKStr* ours = awk.get();
    const RE2* theirs = re.get();
    benchmark::RegisterBenchmark((base + "/ours").c_str(), [ours, input](benchmark::State& st) {
        int s = 0, l = 0;
        for (auto _ : st) benchmark::DoNotOptimize(OursMatch(*ours, *input, s, l));
    });
    benchmark::RegisterBenchmark((base + "/re2").c_str(), [theirs, input](benchmark::State& st) {
        int s = 0, l = 0;
        for (auto _ : st) benchmark::DoNotOptimize(Re2Match(*theirs, *input, s, l));
    });
    return true;
}

// Console output as usual, then one line per pair: ours / RE2 in time.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        // With repetitions the median stands for the pair, else the one run.
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                times_[r.run_name.str()] = r.GetAdjustedRealTime();
                medians_ = true;
            } else if (r.run_type == Run::RT_Iteration && !medians_) {
                times_[r.benchmark_name()] = r.GetAdjustedRealTime();
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\n%-40s %12s\n", medians_ ? "ratio (ours / RE2, median time)" : "ratio (ours / RE2, time)", "");
        for (const auto& [name, t] : times_) {
            const std::string suffix = "/ours";
            if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            const std::string base = name.substr(0, name.size() - suffix.size());
            const auto other = times_.find(base + "/re2");
            if (other == times_.end() || other->second <= 0) continue;
            std::printf("%-40s %12.2f\n", base.c_str(), t / other->second);
        }
    }

private:
    std::map<std::string, double> times_;
    bool medians_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    g_inputs.reserve(64);  // the benchmarks keep pointers into it
    for (const PatternPair& p : RemovalPatterns()) RegisterCompile(p, "removal");
    for (const PatternPair& p : TitlePatterns()) RegisterCompile(p, "title");
    const std::pair<std::size_t, const char*> sizes[] = {{10000, "10KB"}, {100000, "100KB"}, {1000000, "1MB"}};
    for (const PatternPair& p : RemovalPatterns()) {
        if (std::string(p.label) == "reversed") continue;  // runs on Sub's reversed text, not GSub
        for (auto [size, label] : sizes) RegisterGSub(p, size, label);
    }
    for (std::size_t i = 0; i < TitlePatterns().size(); ++i) RegisterMatch(TitlePatterns()[i], Titles()[i]);

    // By default ten short repetitions of each benchmark, interleaved at random so that
    // a burst of load on a shared machine falls on both sides of a pair; the
    // medians are reported. Flags given on the command line come later and win.
    std::vector<char*> args(argv, argv + argc);
    char repetitions[] = "--benchmark_repetitions=10";
    char interleave[] = "--benchmark_enable_random_interleaving=true";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    char minTime[] = "--benchmark_min_time=0.05";
    args.insert(args.begin() + 1, {repetitions, interleave, aggregates, minTime});
    argc = static_cast<int>(args.size());
    args.push_back(nullptr);
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
