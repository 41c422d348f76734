/*
 * Records a non-fatal GoogleTest failure, so the running test carries on.
 */
#include "Prompts.h"

#include <gtest/gtest.h>

namespace support {

void FailTest(const QString& message)
{
    ADD_FAILURE() << message.toStdString();
}

} // namespace support
