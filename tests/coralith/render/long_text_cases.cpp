#include "long_text_cases.h"

#include <cctype>
#include <iterator>

namespace coralith::testing {
namespace {

// A text exactly `length` characters long, words and spaces, starting with `head` so that
// the texts of one case differ.
std::string longText(std::size_t length, const std::string& head, bool spaced) {
    static const char* const kWords[] = {"long",  "label", "text",  "that", "keeps",
                                         "going", "past",  "every", "edge", "shown"};
    std::string text = head;
    for (std::size_t i = 0; text.size() < length; ++i) {
        text += spaced ? ' ' : '-';
        text += kWords[i % std::size(kWords)];
    }
    text.resize(length);
    if (text.back() == ' ' || text.back() == '-')
        text.back() = 'x';
    return text;
}

}  // namespace

std::string expandedTexts(const char* source,
                          const std::function<std::size_t(std::size_t)>& length) {
    std::string out;
    char head = 'A';
    for (const char* p = source; *p != '\0';) {
        if ((*p == '$' || *p == '#') && std::isdigit(static_cast<unsigned char>(p[1]))) {
            const bool spaced = *p == '$';
            std::size_t written = 0;
            for (++p; std::isdigit(static_cast<unsigned char>(*p)); ++p)
                written = written * 10 + static_cast<std::size_t>(*p - '0');
            if (const std::size_t wanted = length(written); wanted > 0)
                out += longText(wanted, std::string(1, head) + std::string(1, head), spaced);
            head = head == 'Z' ? 'A' : static_cast<char>(head + 1);
        } else {
            out += *p++;
        }
    }
    return out;
}

namespace {

const LongTextCase kCases[] = {
    {"flowchart",
     "---\ntitle: $200\n---\nflowchart LR\n  subgraph s1 [$80]\n    a[$100] -->|$80| b[$60]\n"
     "  end\n  b --> c(($60))\n  c -.->|$90| a\n"},
    {"sequence",
     "sequenceDiagram\n  participant A as $60\n  participant B as $60\n  A->>B: $100\n"
     "  B->>B: $80\n  Note left of A: $80\n  Note right of B: $80\n  Note over A,B: $100\n"
     "  B-->>A: $90\n"},
    {"pie", "pie\n  \"$60\" : 10\n  \"$80\" : 20\n  \"$100\" : 5\n"},
    {"pie-title", "pie title $200\n  \"A\" : 10\n"},
    {"class",
     "classDiagram\n  class A {\n    +String $80\n    +$60()\n  }\n  A --> B : $80\n"
     "  A <|-- C : $60\n"},
    {"er",
     "erDiagram\n  CUSTOMER ||--o{ ORDER : \"$80\"\n  CUSTOMER {\n    string name \"$60\"\n  }\n"
     "  ORDER }o--|| LINE : \"$100\"\n"},
    {"state",
     "stateDiagram-v2\n  state \"$80\" as S1\n  [*] --> S1\n  S1 --> S2 : $100\n  S2 --> S1 : $90\n"
     "  note right of S2 : $80\n"},
    {"gantt",
     "gantt\n  dateFormat YYYY-MM-DD\n  section $80\n  $100 :a1, 2026-01-01, 3d\n"
     "  $60 :a2, after a1, 2d\n"},
    {"gantt-title",
     "gantt\n  title $200\n  dateFormat YYYY-MM-DD\n  section S\n  T :a1, 2026-01-01, 3d\n"},
    {"timeline", "timeline\n  section $80\n  $60 : $100 : $90\n  2021 : $80\n"},
    {"timeline-title", "timeline\n  title $200\n  2020 : A\n"},
    {"mindmap", "mindmap\n  root(($65))\n    $65\n      $100\n    $80\n      $65\n        $90\n"},
    {"journey", "journey\n  section $80\n    $100: 3: $60, $60\n    $60: 5: $80\n"},
    {"journey-title", "journey\n  title $200\n  section S\n    T: 3: Me\n"},
    {"quadrant",
     "quadrantChart\n  x-axis $60 --> $60\n  y-axis $100 --> $100\n"
     "  quadrant-1 $60\n  quadrant-2 $60\n  quadrant-3 $60\n  quadrant-4 $60\n"
     "  $80: [0.95, 0.9]\n  $60: [0.02, 0.1]\n"},
    {"quadrant-title", "quadrantChart\n  title $200\n  A: [0.1, 0.1]\n"},
    {"packet", "packet-beta\n  0-15: \"$80\"\n  16-31: \"$100\"\n"},
    {"packet-title", "packet-beta\n  title $200\n  0-15: \"A\"\n"},
    {"xychart",
     "xychart-beta\n  x-axis \"$80\" [\"$80\", \"$60\", \"$100\"]\n"
     "  y-axis \"$100\" 0 --> 100\n  bar [10, 50, 90]\n  line [20, 40, 80]\n"},
    {"xychart-title", "xychart-beta\n  title \"$200\"\n  x-axis [a, b]\n  bar [1, 2]\n"},
    {"kanban", "kanban\n  todo[$80]\n    t1[$100]@{ ticket: $60 }\n  done[$60]\n    t2[$90]\n"},
    {"radar",
     "radar-beta\n  axis a[\"$80\"], b[\"$80\"], c[\"$80\"], d[\"$80\"], e[\"$80\"]\n"
     "  curve x[\"$80\"]{1, 2, 3, 4, 5}\n  curve y[\"$100\"]{5, 4, 3, 2, 1}\n"},
    {"radar-left-axis", "radar-beta\n  axis a, b, c, d, e[\"$80\"]\n  curve x{1, 2, 3, 4, 5}\n"},
    {"radar-title", "radar-beta\n  title $200\n  axis a, b, c\n  curve x{1, 2, 3}\n"},
    {"treemap",
     "treemap-beta\n\"$80\"\n    \"$100\": 10\n    \"$60\": 30\n\"$90\"\n    \"$65\": 5\n"},
    {"treeView", "treeView-beta\nroot/\n├── $60/ ## $100\n│   └── $80 ## $90\n└── $100\n"},
    {"venn",
     "venn-beta\nset A[\"$65\"]:4\nset B[\"$65\"]:3\nset C[\"$80\"]:2\n"
     "intersection A, B [\"$80\"]\nintersection A, B, C [\"$60\"]\n"},
    {"cynefin",
     "cynefin-beta\ncomplex\n  \"$80\"\ncomplicated\n  \"$100\"\nclear\n  \"$90\"\n"
     "chaotic\n  \"$60\"\nconfusion\nchaotic --> complex : \"$80\"\n"},
    {"cynefin-title", "cynefin-beta\ntitle $200\ncomplex\n  \"A\"\n"},
    {"wardley",
     "wardley-beta\nanchor $60 [0.95, 0.05]\ncomponent $80 [0.6, 0.95]\n"
     "component $65 [0.1, 0.02]\n$60 -> $80\nnote \"$100\" [0.2, 0.9]\n"},
    {"wardley-title", "wardley-beta\ntitle $200\ncomponent A [0.5, 0.5]\n"},
    {"ishikawa",
     "ishikawa\n  \"$80\"\n    $65\n      $80\n      $60\n    $65\n      $100\n    $90\n"},
    {"eventmodeling",
     "eventmodeling\ntf 01 ui $80\ntf 02 cmd $100\ntf 03 evt $90\ntf 04 rmo $60\n"},
    {"swimlane",
     "swimlane LR\nsubgraph L1 [$60]\n  A[$60]\nend\nsubgraph L2 [$80]\n  B[$60]\nend\n"
     "A --> B\nB -->|$80| A\n"},
    {"swimlane-return",
     "swimlane LR\nsubgraph Autor [Autor]\n  A[Enviar]\nend\nsubgraph Revisor [Revisor]\n"
     "  B[Revisar]\nend\nA --> B\nB -->|devolver para ajustes| A\n"},
    {"gitgraph",
     "gitGraph\n  commit id: \"$60\"\n  branch b1\n  checkout b1\n  commit id: \"$80\" tag: "
     "\"$60\"\n"},
    {"gitgraph-branch", "gitGraph\n  commit\n  branch #60\n  checkout #60\n  commit\n"},
    {"sankey", "sankey-beta\n$60,$80,10\n$80,$100,5\n$80,$90,5\n"},
    {"requirement",
     "requirementDiagram\n  requirement r1 {\n  id: R1\n  text: $100\n  risk: high\n"
     "  verifymethod: test\n  }\n  element e1 {\n  type: $60\n  docRef: $80\n  }\n"
     "  e1 - satisfies -> r1\n"},
    {"zenuml", "zenuml\n  A->B: $100\n  B->A: $90\n  B->B: $80\n"},
    {"zenuml-title", "zenuml\n  title $200\n  A->B: hi\n"},
    {"c4",
     "C4Context\nPerson(a, \"$80\", \"$100\")\nSystem(b, \"$60\", \"$90\")\n"
     "Rel(a, b, \"$80\", \"$60\")\n"},
    {"c4-title", "C4Context\ntitle $200\nPerson(a, \"A\")\n"},
    {"architecture",
     "architecture-beta\n  group g(cloud)[$80]\n  service a(server)[$80] in g\n"
     "  service b(database)[$100]\n  a:R --> L:b\n"},
    {"block", "block-beta\ncolumns 2\na[\"$80\"] b[\"$100\"]\na -->|\"$60\"| b\n"},
};

}  // namespace

const std::span<const LongTextCase> kLongTextCases(kCases);

}  // namespace coralith::testing
