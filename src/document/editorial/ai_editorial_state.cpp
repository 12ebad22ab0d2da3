#include "document/editorial/ai_editorial_state.h"

namespace lumora {

namespace {

bool emptyMember(const base::json::Value& object, const char* key) {
    const base::json::Value* value = base::json::member(object, key);
    return value == nullptr || value->is_null() || value->empty() ||
           (value->is_string() && value->get<std::string>().empty());
}

}  // namespace

bool AIEditorialState::isEmpty() const {
    return emptyMember(json, "origin") && emptyMember(json, "summary") &&
           emptyMember(json, "items") && emptyMember(json, "conversations");
}

QByteArray AIEditorialState::encoded() const {
    // The state was read from JSON, so it holds only numbers that JSON can write.
    return QByteArray::fromStdString(base::json::write(normalized()).value_or(std::string()));
}

base::json::Value AIEditorialState::normalized() const {
    base::json::Value object = json.is_object() ? json : base::json::Value::object();
    if (!object.contains("summary")) {
        object["summary"] = "";
    }
    for (const char* list : {"items", "conversations"}) {
        if (!object.contains(list)) {
            object[list] = base::json::Value::array();
        }
    }
    return object;
}

std::optional<AIEditorialState> AIEditorialState::decode(const QByteArray& bytes) {
    auto parsed = base::json::parse(std::string_view(bytes.constData(), size_t(bytes.size())));
    if (!parsed || !parsed->is_object() || !base::json::string(*parsed, "summary")) {
        return std::nullopt;
    }
    return AIEditorialState{std::move(*parsed)};
}

AIEditorialChecklist::AIEditorialChecklist(AIEditorialState state)
    : state_(registrar_, int(Property::state), std::move(state)) {}

void AIEditorialChecklist::setState(AIEditorialState state) {
    state_.set(std::move(state));
    if (persistence_) {
        persistence_();
    }
}

void AIEditorialChecklist::setPersistence(std::function<void()> persistence) {
    persistence_ = std::move(persistence);
    registrar_.didChange(int(Property::persistence));
}

}  // namespace lumora
