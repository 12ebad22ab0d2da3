// The image editor's pool work (see platform/pool_job.h) and how its failures read.
#pragma once

#include "platform/pool_job.h"

#include <QString>

#include <exception>

namespace lumora::ui {

// The message an operation shows for a failure: the sentence of our own errors, the text
// of any other.
QString failureMessage(const std::exception_ptr& error);

}  // namespace lumora::ui
