#pragma once

#include <QString>

class QFileDevice;

namespace rox {

/// The person's words for why the system could not make or write a file, by the system's error number.
QString DescribeFileFailure(int number);

/// The same for a file of Qt's, which tells only the system's text, by the number that has that text.
QString DescribeFileFailure(const QFileDevice& file);

/// The person's words for why the system could not read the file.
QString DescribeReadFailure(const QFileDevice& file);

} // namespace rox
