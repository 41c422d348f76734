#pragma once

#include <os/Com.h>

/// Follows an upgrade. The component calls it on a thread of its own and ends with one Release.
class IQornNotify
{
public:
    enum Event { Started = 1, Staged = 2, Failed = 3 };

    virtual os::HRESULT Notify(int event, os::BSTR appName, os::BSTR detail, int bits, int percent) = 0;
    virtual os::HRESULT NotifyEx(int event, os::BSTR appName, os::BSTR detail, int bits, int percent, int code) = 0;
    virtual int Release() = 0;

protected:
    ~IQornNotify() = default;
};

/// The update service. An operation that refuses fails and says why in `code`.
class IQornClient2 : public os::IUnknown
{
public:
    static constexpr os::Guid ClassId{0x69278A4E, 0xB83B, 0x4BFE, {0x9B, 0x0A, 0xFB, 0x0A, 0x71, 0xE9, 0x17, 0xC5}};
    static constexpr os::Guid Id{0x57BCB4CF, 0x014C, 0x41BF, {0xB4, 0xFD, 0xF1, 0xCF, 0x20, 0x56, 0x5D, 0x28}};

    enum Code { Ok = 0, BadArgument = 2, NotStarted = 3, AlreadyStarted = 4, NoPackage = 5, IoError = 6 };

    virtual os::HRESULT Start(int* code, os::BSTR appName, int bits) = 0;

    /// Gives the list, a JSON array, or else a message. The caller frees both.
    virtual os::HRESULT CheckUpdate(int* code, int* hasUpdate, os::BSTR* message, os::BSTR* updateList) = 0;

    /// Owns `notify` when it succeeds. The upgrade goes on after Stop.
    virtual os::HRESULT StartUpgrade(int* code, os::BSTR appName, int bits, IQornNotify* notify) = 0;

    virtual os::HRESULT Stop(int* code) = 0;

protected:
    ~IQornClient2() = default;
};
