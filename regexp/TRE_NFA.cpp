#include "TRE_NFA.h"

#include "ERegExpParser.h"

namespace rx {

TRE_NFA::TRE_NFA(const TREParser& parser, WChar lineHeadCode, WChar lineTailCode)
    : parser_(parser), lineHeadCode_(lineHeadCode), lineTailCode_(lineTailCode) {}

void TRE_NFA::Run() {
    entry_ = NewState();
    exit_ = NewState();
    GenerateStateList(parser_.Tree().Root(), entry_, exit_);
}

int TRE_NFA::NewState() {
    if (states_.size() >= static_cast<std::size_t>(MaxNFAStates)) {
        throw ExceptionBase(msg::PatternTooLarge);
    }
    states_.emplace_back();
    return static_cast<int>(states_.size()) - 1;
}

void TRE_NFA::AddTransition(int from, int to, RECharClass cls) {
    if (++transitionCount_ > MaxNFATransitions) throw ExceptionBase(msg::PatternTooLarge);
    states_[static_cast<std::size_t>(from)].push_back({cls, to});
}

// Iterative, in the order a recursive walk would take (left subtree first, the
// star's closing empty transitions after its operand): a long concatenation nests
// as deep as the pattern is long, too deep for the stack.
void TRE_NFA::GenerateStateList(NodeId node, int from, int to) {
    struct Job {
        NodeId node;  // NoNode: add an empty transition
        int from;
        int to;
    };
    const TREParseTree& tree = parser_.Tree();
    std::vector<Job> jobs{{node, from, to}};
    while (!jobs.empty()) {
        const Job job = jobs.back();
        jobs.pop_back();
        if (job.node == NoNode) {
            AddTransition(job.from, job.to, EmptyTransitionClass);
            continue;
        }
        const RENode& n = tree.Node(job.node);
        switch (n.op) {
        case REOp::Leaf:
            AddTransition(job.from, job.to, {n.low, n.high});
            break;
        case REOp::LineHead:
        case REOp::LineTail: {
            const bool head = n.op == REOp::LineHead;
            if (head ? job.from == entry_ : job.to == exit_) {
                (head ? HasLineHead : HasLineTail) = true;
                const WChar code = head ? lineHeadCode_ : lineTailCode_;
                AddTransition(job.from, job.to, {code, code});
            } else if (n.left != NoNode) {
                // The character's own leaf took part in the disjoint pass.
                jobs.push_back({n.left, job.from, job.to});
            } else {
                AddTransition(job.from, job.to, {n.low, n.low});
            }
            break;
        }
        case REOp::Concat: {
            const int c = NewState();
            jobs.push_back({n.right, c, job.to});
            jobs.push_back({n.left, job.from, c});
            break;
        }
        case REOp::Union:
            jobs.push_back({n.right, job.from, job.to});
            jobs.push_back({n.left, job.from, job.to});
            break;
        case REOp::Star: {
            const int c = NewState();
            const int d = NewState();
            AddTransition(job.from, c, EmptyTransitionClass);
            jobs.push_back({NoNode, c, job.to});
            jobs.push_back({NoNode, d, c});
            jobs.push_back({n.left, c, d});
            break;
        }
        case REOp::Empty:
            AddTransition(job.from, job.to, EmptyTransitionClass);
            break;
        case REOp::Never:
            break;
        default:
            throw ExceptionBase(msg::NfaCannotHappen);
        }
    }
}

std::size_t TRE_NFAStateSet::Hash() const {
    std::uint64_t h = 0x9E3779B97F4A7C15ull;
    for (std::uint64_t w : words_) {
        h ^= w + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    }
    return static_cast<std::size_t>(h);
}

}  // namespace rx
