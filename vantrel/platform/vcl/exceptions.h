#pragma once
// The component library's exceptions. Everything the library raises derives from Exception,
// grouped by what went wrong, so a handler can catch a whole family:
//
//   Exception
//     EConvertError, EListError, EStringListError, EComponentError, EInvalidOperation,
//     EPropertyError
//     EOutOfMemory -> EOutOfResources
//     EStreamError
//       EFOpenError, EFCreateError
//       EFilerError
//         EReadError -> EParserError (form-file text, with line and column)
//         EWriteError, EClassNotFound, EMethodNotFound
//
// EParserError sits under EReadError so that one handler catches every failure of a read.

#include <exception>
#include <utility>

#include <vantrel/platform/vcl/text_utils.h>

namespace vantrel::vcl {

class Exception : public std::exception {
public:
    explicit Exception(String Msg) : FMessage(std::move(Msg)) {}

    const String& Message() const { return FMessage; }
    void SetMessage(String Value) { FMessage = std::move(Value); }
    const char* what() const noexcept override { return FMessage.c_str(); }

private:
    String FMessage;
};

class EConvertError : public Exception {
public:
    using Exception::Exception;
};

class EListError : public Exception {
public:
    using Exception::Exception;
};

class EStringListError : public Exception {
public:
    using Exception::Exception;
};

class EComponentError : public Exception {
public:
    using Exception::Exception;
};

class EInvalidOperation : public Exception {
public:
    using Exception::Exception;
};

class EPropertyError : public Exception {
public:
    using Exception::Exception;
};

class EOutOfMemory : public Exception {
public:
    using Exception::Exception;
};

class EOutOfResources : public EOutOfMemory {
public:
    using EOutOfMemory::EOutOfMemory;
};

class EStreamError : public Exception {
public:
    using Exception::Exception;
};

class EFOpenError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

class EFCreateError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

class EFilerError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

class EReadError : public EFilerError {
public:
    using EFilerError::EFilerError;
};

class EWriteError : public EFilerError {
public:
    using EFilerError::EFilerError;
};

class EClassNotFound : public EFilerError {
public:
    using EFilerError::EFilerError;
};

class EMethodNotFound : public EFilerError {
public:
    using EFilerError::EFilerError;
};

// A fault in form-file text. Message() reads "line 3, column 7: Unterminated string";
// Reason() is the part after the position.
class EParserError : public EReadError {
public:
    EParserError(int ALine, int AColumn, const String& AReason);

    int Line() const { return FLine; }
    int Column() const { return FColumn; }
    const String& Reason() const { return FReason; }

private:
    int FLine;
    int FColumn;
    String FReason;
};

}  // namespace vantrel::vcl
