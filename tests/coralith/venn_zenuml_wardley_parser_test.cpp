#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "coralith/parse/venn_parser.h"
#include "coralith/parse/wardley_parser.h"
#include "coralith/parse/zenuml_parser.h"

namespace {

using coralith::VennDiagram;
using coralith::WardleyMap;
using coralith::ZenUML;
using namespace coralith::MermaidParser;

TEST(VennParser, ReadsSetsWithSizesAndCaptions) {
    const auto diagram = parseVenn({
        "set A",
        "set A : 5",
        "set A:0",
        "set A:-3",
        "set A:5000",
        "set A:1e3",
        "set A:abc",
        "set A:inf",
        "Set B",
        "sets B",
        "styleA",
        "style A fill:red",
        "title Venn",
    });
    ASSERT_TRUE(diagram);
    std::vector<double> sizes;
    for (const auto& set : diagram->sets) {
        EXPECT_EQ(set.id, "A");
        sizes.push_back(set.size);
    }
    EXPECT_EQ(sizes, (std::vector<double>{1, 5, 0.1, 0.1, 1000, 1000, 1, 1}));
}

TEST(VennParser, CaptionsAndOverlaps) {
    const auto diagram = parseVenn({
        "set A[Alpha]:3",
        "set B:3 [\"Beta\"]",
        "set C [Big: small]",
        "set D[]",
        "set [Label]",
        "set :4",
        "union A, B [Both]",
        "intersection A,B [Both]",
        "union A,,B [x]",
        "union A, B",
        "union A [x]",
    });
    ASSERT_TRUE(diagram);
    using Set = VennDiagram::SetItem;
    const std::vector<Set> sets{
        {"A", "Alpha", 3}, {"B", "Beta", 3}, {"C", "Big: small", 1}, {"D", "", 1}};
    EXPECT_EQ(diagram->sets, sets);
    using Overlap = VennDiagram::Overlap;
    const std::vector<Overlap> overlaps{
        {{"A", "B"}, "Both"}, {{"A", "B"}, "Both"}, {{"A", "B"}, "x"}};
    EXPECT_EQ(diagram->overlaps, overlaps);
}

TEST(VennParser, AcceptsOneToEightSets) {
    coralith::MermaidParser::BodyLines body;
    for (int i = 0; i < 8; ++i) {
        body.push_back("set S" + std::to_string(i));
    }
    EXPECT_TRUE(parseVenn(body));
    body.push_back("set S8");
    EXPECT_FALSE(parseVenn(body));
    EXPECT_FALSE(parseVenn({"union A, B [x]"}));
}

TEST(ZenUMLParser, ReadsMessagesCallsAndDeclarations) {
    const auto diagram = parseZenUML({
        "title First",
        "@Actor Alice",
        "@DATABASE Store",
        "@Queue Jobs",
        "Alice->Bob: hello",
        "Alice -> Bob : hello",
        "Alice->>Bob: hello",
        "Bob->Bob: think",
        "Alice->Bob",
        "->Bob: hi",
        "Alice->Bob.load(): cached",
        "total = Order.create()",
        "Order.create() {",
        "if(ok) {",
        "loop {",
        "}",
        "// comment",
        "@Boundary Bob",
        "alice->Alice: hi",
        "title Checkout = beta",
        "title Second",
        "return result",
    });
    ASSERT_TRUE(diagram);
    EXPECT_EQ(diagram->title, "Second");
    using Kind = ZenUML::ParticipantKind;
    const std::vector<ZenUML::Participant> participants{
        {"Alice", "Alice", Kind::actor},          {"Store", "Store", Kind::database},
        {"Jobs", "Jobs", Kind::plain, {"Queue"}},  // an icon not drawn: named over Jobs
        {"Bob", "Bob", Kind::boundary},           {"Bob.load()", "Bob.load()", Kind::plain},
        {"Order", "Order", Kind::plain},          {"alice", "alice", Kind::plain},
    };
    EXPECT_EQ(diagram->participants, participants);
    using Message = ZenUML::Message;
    // A call at the top is made by the first message's sender; an assignment and a return
    // reply to the caller.
    const std::vector<Message> messages{
        {"Alice", "Bob", "hello", false},
        {"Alice", "Bob", "hello", false},
        {"Alice", "Bob", "hello", false},
        {"Bob", "Bob", "think", true},
        {"Alice", "Bob", "", false},
        {"Alice", "Bob.load()", "cached", false},
        {"Alice", "Order", "create()", false},
        {"Order", "Alice", "total", false, true},
        {"Alice", "Order", "create()", false},
        {"alice", "Alice", "hi", false},
        {"Order", "Alice", "result", false, true},
    };
    EXPECT_EQ(diagram->messages, messages);
}

TEST(ZenUMLParser, ATabBeforeTheArrowStaysOutOfTheSender) {
    const auto diagram = parseZenUML({"A\t->B: hi", "C \t->\tD: yo"});
    ASSERT_TRUE(diagram);
    ASSERT_EQ(diagram->messages.size(), 2u);
    EXPECT_EQ(diagram->messages[0].from, "A");
    EXPECT_EQ(diagram->messages[1].from, "C");
    EXPECT_EQ(diagram->messages[1].to, "D");
    EXPECT_EQ(diagram->participants.size(), 4u);
}

// A condition that reads an object's field opens a block; it names no participant.
TEST(ZenUMLParser, AConditionWithADotIsABlockNotACall) {
    const auto diagram = parseZenUML({"Loja.Vender(id) {", "if(Cliente.ativo) {",
                                      "Estoque.Baixar(id)", "} else if(a.b) {", "}", "}"});
    ASSERT_TRUE(diagram);
    std::vector<std::string> ids;
    for (const auto& participant : diagram->participants)
        ids.push_back(participant.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"Loja", "Estoque"}));
    EXPECT_EQ(diagram->messages.size(), 2u);
}

// Participants declared by their names alone take their places in that order; an alias is
// the name drawn; a creation is a «create» call, and a diagram of creations alone is read.
TEST(ZenUMLParser, DeclarationsAliasesAndCreations) {
    const auto declared = parseZenUML({"Bob", "A as Alice", "A->Bob: oi", "return x"});
    ASSERT_TRUE(declared);
    using Kind = ZenUML::ParticipantKind;
    EXPECT_EQ(declared->participants,
              (std::vector<ZenUML::Participant>{{"Bob", "Bob", Kind::plain},
                                                {"A", "Alice", Kind::plain}}));
    const auto created = parseZenUML({"new A1", "new A2(with, parameters)", "r = new R(id)"});
    ASSERT_TRUE(created);
    using Message = ZenUML::Message;
    EXPECT_EQ(created->messages,
              (std::vector<Message>{{"", "A1", "\u00ABcreate\u00BB", false},
                                    {"", "A2", "\u00ABcreate\u00BB(with, parameters)", false},
                                    {"", "R", "\u00ABcreate\u00BB(id)", false},
                                    {"R", "", "r", false, true}}));
    const auto kinded = parseZenUML({"@Actor C as Cliente", "C->C: pensa"});
    ASSERT_TRUE(kinded);
    EXPECT_EQ(kinded->participants,
              (std::vector<ZenUML::Participant>{{"C", "Cliente", Kind::actor}}));
}

// A "return" at the top with no participant making the calls there sends its value back out
// of the diagram from the participant called last at the top, or from the first participant
// before any call; "@return" followed by a value alone returns it the same way.
TEST(ZenUMLParser, AReturnAtTheTopWithoutACallerGoesOut) {
    using Message = ZenUML::Message;
    const struct {
        std::vector<std::string> lines;
        Message reply;
    } cases[] = {
        {{"A.m()", "B.n()", "return total"}, {"B", "", "total", false, true}},
        {{"A.m()", "@return total"}, {"A", "", "total", false, true}},
        {{"A.m() {", "}", "return"}, {"A", "", "", false, true}},
        {{"Bob", "return x", "A.m()"}, {"Bob", "", "x", false, true}},
        {{"return x", "A.m()"}, {"A", "", "x", false, true}},
    };
    for (const auto& c : cases) {
        const auto diagram = parseZenUML(c.lines);
        ASSERT_TRUE(diagram) << c.lines.back();
        const auto reply = std::find_if(diagram->messages.begin(), diagram->messages.end(),
                                        [](const Message& m) { return m.isReply; });
        ASSERT_NE(reply, diagram->messages.end()) << c.lines.back();
        EXPECT_EQ(*reply, c.reply) << c.lines.back();
    }
}

// The participants declared in a group's braces are its members, kept side by side in the
// order of first mention, the group's place that of its first member mentioned.
TEST(ZenUMLParser, GroupsHoldTheParticipantsDeclaredInThem) {
    const auto diagram = parseZenUML({"Caixa.Abrir()", "Fiscal", "group \"Frente de loja\" {",
                                      "@Boundary Site", "Caixa", "}", "group {", "Estoque", "}",
                                      "group Vazio {", "}", "Estoque.Ver(id)"});
    ASSERT_TRUE(diagram);
    std::vector<std::string> order;
    for (const auto& p : diagram->participants)
        order.push_back(p.id);
    EXPECT_EQ(order, (std::vector<std::string>{"Caixa", "Site", "Fiscal", "Estoque"}));
    EXPECT_EQ(diagram->groups,
              (std::vector<ZenUML::Group>{
                  {"Frente de loja", {"Site", "Caixa"}}, {"", {"Estoque"}}, {"Vazio", {}}}));
    EXPECT_EQ(diagram->participants[1].kind, ZenUML::ParticipantKind::boundary);
    // The group's brace is no block of calls: the call after it comes from outside.
    EXPECT_EQ(diagram->messages.back(), (ZenUML::Message{"", "Estoque", "Ver(id)", false}));
}

// A call inside a call's block is made by that call's callee; a fragment inside keeps it, and
// the closing brace gives the caller back.
TEST(ZenUMLParser, ACallInsideACallsBlockComesFromItsCallee) {
    const auto diagram =
        parseZenUML({"Loja.Vender(id) {", "if(ok) {", "Estoque.Baixar(id) {", "x = new Nota()", "}",
                     "} else {", "Caixa.Cobrar()", "}", "}", "Log.Gravar()"});
    ASSERT_TRUE(diagram);
    using Message = ZenUML::Message;
    EXPECT_EQ(diagram->messages, (std::vector<Message>{
                                     {"", "Loja", "Vender(id)", false},
                                     {"Loja", "Estoque", "Baixar(id)", false},
                                     {"Estoque", "Nota", "\u00ABcreate\u00BB()", false},
                                     {"Nota", "Estoque", "x", false, true},
                                     {"Loja", "Caixa", "Cobrar()", false},
                                     {"", "Log", "Gravar()", false},
                                 }));
}

// A method name in quotes may hold colons and spaces: it is the message's text, sent to the
// participant before the dot, and names no participant of its own.
TEST(ZenUMLParser, AQuotedMethodNameWithColonsIsAMessage) {
    const auto diagram =
        parseZenUML({"Api.get(id) {", "Cache.\"HGET conta:7:saldo\" {", "return saldo", "}", "}",
                     "Api->Cache.\"HSET conta:7:saldo\"(v)", "Api->Cache: fim: ok"});
    ASSERT_TRUE(diagram);
    std::vector<std::string> ids;
    for (const ZenUML::Participant& participant : diagram->participants)
        ids.push_back(participant.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"Api", "Cache"}));
    std::vector<std::string> sent;
    for (const ZenUML::Message& message : diagram->messages)
        sent.push_back(message.from + ">" + message.to + ">" + message.text);
    EXPECT_EQ(sent, (std::vector<std::string>{">Api>get(id)", "Api>Cache>HGET conta:7:saldo",
                                              "Cache>Api>saldo", "Api>Cache>HSET conta:7:saldo(v)",
                                              "Api>Cache>fim: ok"}));
}

// A participant named in quotes is called by its name without them, a dot inside the quotes
// naming no method; "<<Stereotype>>" and an annotator with no kind of its own ("@ECS", a
// cloud icon) are kept to be shown over the name; a call on oneself may open a block.
TEST(ZenUMLParser, QuotedNamesStereotypesAndCallsOnOneselfWithABlock) {
    const auto diagram =
        parseZenUML({"@ECS Soar", "@Entity <<Connector>> \"connector.py\"", "<<Callable>> Job",
                     "Soar.execute(op) {", "\"connector.py\".execute(op) {", "supported(op) {",
                     "return ok", "}", "return result", "}", "}", "Soar->\"connector.py\": stop"});
    ASSERT_TRUE(diagram);
    using Kind = ZenUML::ParticipantKind;
    EXPECT_EQ(diagram->participants,
              (std::vector<ZenUML::Participant>{
                  {"Soar", "Soar", Kind::plain, {"ECS"}},
                  {"connector.py", "connector.py", Kind::entity, {"Connector"}},
                  {"Job", "Job", Kind::plain, {"Callable"}}}));
    std::vector<std::string> sent;
    for (const ZenUML::Message& message : diagram->messages)
        sent.push_back(message.from + ">" + message.to + ">" + message.text +
                       (message.isReply ? " (reply)" : ""));
    EXPECT_EQ(sent,
              (std::vector<std::string>{
                  ">Soar>execute(op)", "Soar>connector.py>execute(op)",
                  "connector.py>connector.py>supported(op)", "connector.py>connector.py>ok (reply)",
                  "connector.py>Soar>result (reply)", "Soar>connector.py>stop"}));
}

// Replies go from the callee back to the caller: a return at once, an assignment's when the
// call's block ends, "@return" marks the message after it. Comments go with what follows them;
// fragments and their sections take their place among the messages. "@Starter" names who
// makes the calls written at the top.
TEST(ZenUMLParser, RepliesCommentsFragmentsAndTheStarter) {
    const auto diagram = parseZenUML({
        "@Starter(Cliente)",
        "// pede o",
        "// pedido",
        "p = Loja.Pedir(id) {",
        "if(p.ok) {",
        "Estoque.Baixar()",
        "} else if(falta) {",
        "return erro",
        "} else {",
        "@return",
        "Loja->Cliente: cancelado",
        "}",
        "}",
        "// repete",
        "while(mais) {",
        "}",
    });
    ASSERT_TRUE(diagram);
    std::vector<std::string> ids;
    for (const auto& participant : diagram->participants)
        ids.push_back(participant.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"Cliente", "Loja", "Estoque"}));
    using Message = ZenUML::Message;
    EXPECT_EQ(diagram->messages,
              (std::vector<Message>{
                  {"Cliente", "Loja", "Pedir(id)", false, false, "pede o\npedido"},
                  {"Loja", "Estoque", "Baixar()", false},
                  {"Loja", "Cliente", "erro", false, true},
                  {"Loja", "Cliente", "cancelado", false, true},
                  {"Loja", "Cliente", "p", false, true},
              }));
    EXPECT_EQ(diagram->fragments,
              (std::vector<ZenUML::Fragment>{{"alt", "p.ok", ""}, {"loop", "mais", "repete"}}));
    using Case = ZenUML::Event::Case;
    EXPECT_EQ(diagram->events, (std::vector<ZenUML::Event>{{Case::message, 0, ""},
                                                           {Case::open, 0, ""},
                                                           {Case::message, 1, ""},
                                                           {Case::section, 0, "else if(falta)"},
                                                           {Case::message, 2, ""},
                                                           {Case::section, 0, "else"},
                                                           {Case::message, 3, ""},
                                                           {Case::close, 0, ""},
                                                           {Case::message, 4, ""},
                                                           {Case::open, 1, ""},
                                                           {Case::close, 1, ""}}));
}

// The other documented forms: "-->" and "@Return" replies, an async message without a sender
// (from whoever speaks there), "participant" declarations, a typed assignment's variable,
// statement ends, "ref(…)", a section or frame, and a brace alone as a section without a name.
TEST(ZenUMLParser, AsyncRepliesRefsSectionsAndDeclarations) {
    const auto diagram = parseZenUML({
        "participant Web",
        "Api.Pedir() {",
        "  String id = Banco.Gravar();",
        "  Fila: pedido criado",
        "  Api --> Web: pronto",
        "  @Return Api -> Web: feito",
        "}",
        "ref(Pagamento)",
        "frame(Validação) {",
        "  {",
        "    Web->Api: ok",
        "  }",
        "}",
    });
    ASSERT_TRUE(diagram);
    std::vector<std::string> ids;
    for (const auto& participant : diagram->participants)
        ids.push_back(participant.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"Web", "Api", "Banco", "Fila"}));
    using Message = ZenUML::Message;
    EXPECT_EQ(diagram->messages, (std::vector<Message>{{"", "Api", "Pedir()", false},
                                                       {"Api", "Banco", "Gravar()", false},
                                                       {"Banco", "Api", "id", false, true},
                                                       {"Api", "Fila", "pedido criado", false},
                                                       {"Api", "Web", "pronto", false, true},
                                                       {"Api", "Web", "feito", false, true},
                                                       {"Web", "Api", "ok", false}}));
    EXPECT_EQ(diagram->fragments,
              (std::vector<ZenUML::Fragment>{
                  {"ref", "Pagamento", ""}, {"frame", "Validação", ""}, {"section", "", ""}}));
}

TEST(ZenUMLParser, NeedsAMessage) {
    EXPECT_FALSE(parseZenUML({"@Actor Alice", "@Database Store"}));
    EXPECT_FALSE(parseZenUML({}));
}

TEST(WardleyParser, ReadsComponentsWithMarkers) {
    const auto map = parseWardley({
        "title First",
        "title component x [1, 1]",
        "component Kettle [0.43, 0.35] (build) (inertia)",
        "anchor Business [0.95, 0.63]",
        "component A [1.5, -2]",
        "component A [0.5]",
        "component A [0.5, 0.5, 0.5]",
        "component [0.5, 0.5]",
        "component A [0.2, 0.3] label [-10, 20]",
        "component B [0.5, 0.5] (buy) (market)",
    });
    ASSERT_TRUE(map);
    EXPECT_EQ(map->title, "component x [1, 1]");
    using Decorator = WardleyMap::Decorator;
    const std::vector<WardleyMap::Component> components{
        {"Kettle", 0.43, 0.35, false, true, Decorator::build},
        {"Business", 0.95, 0.63, true, false, {}},
        {"A", 1, 0, false, false, {}},
        {"A", 0.2, 0.3, false, false, {}},
        {"B", 0.5, 0.5, false, false, Decorator::market},
    };
    EXPECT_EQ(map->components, components);
}

TEST(WardleyParser, ReadsLinksEvolvesAndNotes) {
    const auto map = parseWardley({
        "component K [0.5, 0.5]",
        "A +> B",
        "A->B",
        "a --> b",
        "A ->",
        "evolution Genesis->Custom",
        "evolve Kettle 0.8",
        "evolve Kettle",
        "evolve Kettle high",
        "evolve Hot Water 2",
        "note \"Standards evolving\" [0.8, 0.6]",
        "note \"\" [0.8, 0.6]",
        "note plain",
    });
    ASSERT_TRUE(map);
    using Link = WardleyMap::Link;
    const std::vector<Link> links{{"A", "B", true}, {"A", "B", false}, {"a", "b", false}};
    EXPECT_EQ(map->links, links);
    EXPECT_EQ(map->stages, (std::vector<std::string>{"Genesis", "Custom"}));
    const std::vector<WardleyMap::Evolve> evolves{{"Kettle", 0.8}, {"Hot Water", 1}};
    EXPECT_EQ(map->evolves, evolves);
    EXPECT_EQ(map->notes, (std::vector<WardleyMap::Note>{{"Standards evolving", 0.8, 0.6}}));
    EXPECT_FALSE(parseWardley({"A -> B", "note x [0.1, 0.1]", "title T"}));
    EXPECT_FALSE(parseWardley({}));
}

}  // namespace
