#include "coralith/model/schedule_records.h"

namespace coralith {

std::string_view rawValue(GanttChart::Status status) {
    switch (status) {
        case GanttChart::Status::normal:
            return "normal";
        case GanttChart::Status::active:
            return "active";
        case GanttChart::Status::done:
            return "done";
        case GanttChart::Status::critical:
            return "critical";
    }
    return "normal";
}

template <>
std::optional<GanttChart::Status> fromRaw(std::string_view raw) {
    using Status = GanttChart::Status;
    for (const auto status : {Status::normal, Status::active, Status::done, Status::critical}) {
        if (rawValue(status) == raw) {
            return status;
        }
    }
    return std::nullopt;
}

}  // namespace coralith
