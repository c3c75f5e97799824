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
        if (!call && m_error.isEmpty())
            m_error = m_library.isLoaded() ? m_library.fileName() + QStringLiteral(" has no function ") +
                                                 QString::fromLatin1(symbol)
                                           : m_library.errorString();
        return call != nullptr;
    }

    // Why the first function asked for could not be had; empty while every one could.
    QString errorString() const { return m_error; }

private:
    QLibrary m_library;
    QString m_error;
};

} // namespace morvane
