// The typed accessor of a job's parameters: one operation per parameter and action, generated from
// the shared row list. A cycle with operations of its own builds its accessor over this one.
#pragma once

#include "zxCfgSharedOps.h"
#include "zxPropAccess.h"

// Flag bits of a property, as the accessor and the cycles use them. Bits 0x20, 0x40 and 0x80 are
// never changed by the accessor: every flag operation changes one bit and writes the others back.
enum : short {
    zxFlagDisabled = 0x1,
    zxFlagFixed = 0x2,
    zxFlagWarning = 0x4,
    zxFlagError = 0x8,
    zxFlagSchema = 0x20,
    zxFlagNotStored = 0x40,
    zxFlagExtraFeed = 0x80,
};

// The shapes of the generated operations, for a row X(shape, operation, property, type) of an
// operation list: ZX_CFG_DECLARE declares the operation inside an accessor class.
#define ZX_CFG_DECLARE_GET(op, prop, T)                                                                      \
    T op() const {                                                                                           \
        return read<T>(prop);                                                                                \
    }
#define ZX_CFG_DECLARE_SET(op, prop, T)                                                                      \
    void op(const T& value) const {                                                                          \
        write<T>(prop, value);                                                                               \
    }
#define ZX_CFG_DECLARE_ENABLE(op, prop, T)                                                                   \
    void op(bool on) const {                                                                                 \
        changeFlag(prop, zxFlagDisabled, !on);                                                               \
    }
#define ZX_CFG_DECLARE_FIXED(op, prop, T)                                                                    \
    void op(bool on) const {                                                                                 \
        changeFlag(prop, zxFlagFixed, on);                                                                   \
    }
#define ZX_CFG_DECLARE_WARNING(op, prop, T)                                                                  \
    void op(bool on) const {                                                                                 \
        changeFlag(prop, zxFlagWarning, on);                                                                 \
    }
#define ZX_CFG_DECLARE_ERROR(op, prop, T)                                                                    \
    void op(bool on) const {                                                                                 \
        changeFlag(prop, zxFlagError, on);                                                                   \
    }
#define ZX_CFG_DECLARE_IS_ENABLED(op, prop, T)                                                               \
    bool op() const {                                                                                        \
        return (flags(prop) & zxFlagDisabled) == 0;                                                          \
    }
#define ZX_CFG_DECLARE_IS_FIXED(op, prop, T)                                                                 \
    bool op() const {                                                                                        \
        return (flags(prop) & zxFlagFixed) != 0;                                                             \
    }
#define ZX_CFG_DECLARE_IS_PERSISTENT(op, prop, T)                                                            \
    bool op() const {                                                                                        \
        return (flags(prop) & zxFlagNotStored) == 0;                                                         \
    }
#define ZX_CFG_DECLARE(shape, op, prop, T) ZX_CFG_DECLARE_##shape(op, prop, T)

// Access to one property set (mpProp, not owned; null while unbound). Every operation has one of
// these shapes:
//   GET     T op():            the property read as T; on no set or a failed read, accessFailed.
//   SET     void op(const T&): the property written (created when missing); on no set or a refused
//                              value, accessFailed.
//   ENABLE  void op(bool on):  clears 0x1 for true, sets it for false;
//   FIXED, WARNING, ERROR      void op(bool on): sets 0x2, 0x4 or 0x8 for true, clears it for false.
//                              A flag change with no set calls accessFailed; otherwise it reads the
//                              flags (0 when they cannot be read), changes its bit and writes them
//                              back, and tests neither answer: on a missing property it creates
//                              nothing and does not fail.
//   IS_ENABLED bool op(): 0x1 clear (a missing property counts as enabled); IS_FIXED: 0x2 set;
//   IS_PERSISTENT: 0x40 clear. With no set they call accessFailed.
// accessFailed throws the bool false while mbThrow is set, which the constructor does. In quiet mode
// (mbThrow false; used on temporary accessors over a set that exists) a failed read gives T() (0 for
// numbers), a refused write or a flag operation without a set does nothing, and a flag test without
// a set answers as for flags 0.
class vqCCfgAccessor {
public:
    explicit vqCCfgAccessor(vqCPrPropertySet* set = nullptr) : mpProp(set), mbThrow(true) {}

    vqCPrPropertySet* mpProp;
    bool mbThrow;

    void accessFailed() const {
        if (mbThrow) throw false;
    }

    ZX_CFG_SHARED_OPS(ZX_CFG_DECLARE)

    // The shapes, for the generated operations.
    template <class T> T read(const char* name) const {
        T value{};
        if (mpProp && propGet(mpProp, name, value)) return value;
        accessFailed();
        return T();
    }
    template <class T> void write(const char* name, const T& value) const {
        if (mpProp && propSet(mpProp, name, value)) return;
        accessFailed();
    }
    void changeFlag(const char* name, short bit, bool on) const {
        if (!mpProp) return accessFailed();
        short f = 0;
        mpProp->getFlags(name, f);
        mpProp->setFlags(name, on ? short(f | bit) : short(f & ~bit));
    }
    short flags(const char* name) const {
        short f = 0;
        if (!mpProp) {
            accessFailed();
            return f;
        }
        mpProp->getFlags(name, f);
        return f;
    }
};

// A cycle's typed accessor, Name: the shared operations and those of the cycle's own row list ops,
// over the same set and in the same mode as the shared accessor it is made from.
#define ZX_CFG_CYCLE_ACCESSOR(Name, ops)                                                                     \
    class Name : public vqCCfgAccessor {                                                                     \
    public:                                                                                                  \
        explicit Name(vqCPrPropertySet* set = nullptr) : vqCCfgAccessor(set) {}                              \
        explicit Name(const vqCCfgAccessor& shared) : vqCCfgAccessor(shared) {}                              \
        ops(ZX_CFG_DECLARE)                                                                                  \
    };
