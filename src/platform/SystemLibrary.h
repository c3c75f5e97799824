#pragma once

#include <QLibrary>
#include <QString>

namespace morvane {

// A library of the system loaded when a run first needs it rather than at every start of the
// programs: libcurl and the language model's reader, with the libraries they pull in, take longer
// to load than all the rest of a command-line build's start. It stays loaded for the life of the
// process.
class SystemLibrary final {
public:
    // The library `name` ("curl" for libcurl.so) of major version `version`.
    SystemLibrary(const QString& name, int version) : m_library(name, version) {}

    // Points `call` at the library's function `symbol`; false, with the reason in errorString(),
    // when the library cannot be loaded or has no such function.
    template <typename Function> bool resolve(Function*& call, const char* symbol)
    {
        call = reinterpret_cast<Function*>(m_library.resolve(symbol));
        return call != nullptr;
    }

    QString errorString() const { return m_library.errorString(); }

private:
    QLibrary m_library;
};

} // namespace morvane
