#include "TRE_NFA.h"

#include "ERegExpParser.h"

namespace rx {

TRE_NFA::TRE_NFA(const TREParser& parser, WChar lineHeadCode, WChar lineTailCode)
    : parser_(parser), lineHeadCode_(lineHeadCode), lineTailCode_(lineTailCode) {}

void TRE_NFA::Run() {
    entry_ = NewState();
    exit_ = NewState();
    added_.reserve(parser_.Tree().NodeCount() * 2);
    GenerateStateList(parser_.Tree().Root(), entry_, exit_);
    // Group by state, each state's transitions in creation order: count, then
    // place with first_ as the cursor, which leaves each entry at the next
    // state's start, and shift back.
    const auto n = static_cast<std::size_t>(states_);
    first_.assign(n + 1, 0);
    for (const Added& a : added_) ++first_[static_cast<std::size_t>(a.from) + 1];
    for (std::size_t s = 1; s <= n; ++s) first_[s] += first_[s - 1];
    transitions_.resize(added_.size());
    for (const Added& a : added_) transitions_[first_[static_cast<std::size_t>(a.from)]++] = a.t;
    for (std::size_t s = n; s > 0; --s) first_[s] = first_[s - 1];
    first_[0] = 0;
    added_ = {};
}

int TRE_NFA::NewState() {
    if (states_ >= MaxNFAStates) throw ExceptionBase(msg::PatternTooLarge);
    return states_++;
}

void TRE_NFA::AddTransition(int from, int to, RECharClass cls) {
    if (added_.size() >= MaxNFATransitions) throw ExceptionBase(msg::PatternTooLarge);
    added_.push_back({from, {cls, to}});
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
    std::vector<Job> jobs;
    jobs.reserve(32);
    jobs.push_back({node, from, to});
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

}  // namespace rx
