/*
 * Builds a parser error's message from line, column and reason, and keeps each part separately for
 * handlers.
 */
#include <vantrel/platform/vcl/exceptions.h>

namespace vantrel::vcl {

EParserError::EParserError(int ALine, int AColumn, const String& AReason)
    : EReadError("line " + IntToStr(ALine) + ", column " + IntToStr(AColumn) + ": " + AReason),
      FLine(ALine),
      FColumn(AColumn),
      FReason(AReason)
{}

}  // namespace vantrel::vcl
