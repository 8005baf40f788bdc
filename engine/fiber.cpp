#include "engine/fiber.h"

#include <sys/mman.h>
#include <ucontext.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <new>
#include <system_error>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define HEXSTACK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HEXSTACK_ASAN 1
#endif
#endif
#ifdef HEXSTACK_ASAN
#include <sanitizer/asan_interface.h>
#include <sanitizer/common_interface_defs.h>
#endif

namespace engine {
namespace {

// AddressSanitizer must be told of every switch, or it takes the other stack's frames for a
// corrupted stack of this one.
void StartSwitch([[maybe_unused]] void** fakeStack, [[maybe_unused]] const void* bottom, [[maybe_unused]] size_t size) {
#ifdef HEXSTACK_ASAN
    __sanitizer_start_switch_fiber(fakeStack, bottom, size);
#endif
}

void FinishSwitch([[maybe_unused]] void* fakeStack, [[maybe_unused]] const void** oldBottom,
                  [[maybe_unused]] size_t* oldSize) {
#ifdef HEXSTACK_ASAN
    __sanitizer_finish_switch_fiber(fakeStack, oldBottom, oldSize);
#endif
}

// A reused stack still carries the poison of the frames its last fiber left when it switched away
// for good; a fresh body must not trip over it.
void ForgetFrames([[maybe_unused]] void* bottom, [[maybe_unused]] size_t size) {
#ifdef HEXSTACK_ASAN
    __asan_unpoison_memory_region(bottom, size);
#endif
}

size_t PageSize() {
    static const size_t size = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return size;
}

// A stack, with a guard page below it (stacks grow down).
struct Stack {
    void* mapping = nullptr;
    size_t mappedBytes = 0;

    void* Bottom() const { return static_cast<char*>(mapping) + PageSize(); }
    size_t Size() const { return mappedBytes - PageSize(); }
};

// Stacks of finished fibers, kept for the next: short work started often then costs no mapping.
std::vector<Stack>& SpareStacks() {
    static std::vector<Stack> spare;
    return spare;
}

Stack TakeStack(size_t bytes) {
    const size_t page = PageSize();
    const size_t mapped = (bytes + page - 1) / page * page + page;
    std::vector<Stack>& spare = SpareStacks();
    const auto fits = std::find_if(spare.begin(), spare.end(), [&](const Stack& s) { return s.mappedBytes == mapped; });
    if (fits != spare.end()) {
        const Stack stack = *fits;
        spare.erase(fits);
        return stack;
    }
    void* mapping =
        mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (mapping == MAP_FAILED) throw std::bad_alloc();
    if (mprotect(mapping, page, PROT_NONE) != 0) {
        munmap(mapping, mapped);
        throw std::system_error(errno, std::generic_category(), "Fiber: cannot protect the stack's guard page");
    }
    return {mapping, mapped};
}

void GiveBackStack(const Stack& stack) {
    constexpr size_t kept = 2; // one fiber running, and one made before the last ends
    std::vector<Stack>& spare = SpareStacks();
    if (spare.size() < kept) {
        spare.push_back(stack);
    } else {
        munmap(stack.mapping, stack.mappedBytes);
    }
}

} // namespace

struct Fiber::Context {
    ucontext_t fiber{};
    ucontext_t caller{};
    Stack stack;
    size_t stackBytes = 0;
    // the resuming side's stack, as AddressSanitizer reports it when the fiber is entered
    const void* callerBottom = nullptr;
    size_t callerSize = 0;
};

Fiber::Fiber(std::function<void()> body, size_t stackBytes) : _body(std::move(body)), _context(new Context) {
    _context->stackBytes = stackBytes;
}

Fiber::~Fiber() {
    Cancel();
}

void Fiber::Resume(int64_t steps) {
    assert(!s_current && "a fiber is resumed from the main stack only");
    if (_done) return;
    if (!_started) {
        Context& c = *_context;
        c.stack = TakeStack(c.stackBytes);
        ForgetFrames(c.stack.Bottom(), c.stack.Size());
        if (getcontext(&c.fiber) != 0)
            throw std::system_error(errno, std::generic_category(), "Fiber: getcontext failed");
        c.fiber.uc_stack.ss_sp = c.stack.Bottom();
        c.fiber.uc_stack.ss_size = c.stack.Size();
        c.fiber.uc_link = nullptr; // the entry never returns: it switches back for good
        const auto self = reinterpret_cast<uintptr_t>(this);
        makecontext(&c.fiber, reinterpret_cast<void (*)()>(&Fiber::Entry), 2, static_cast<unsigned>(self >> 32),
                    static_cast<unsigned>(self & 0xffffffffu));
        _started = true;
    }
    SwitchIn(std::max<int64_t>(steps, 0));
}

void Fiber::Cancel() {
    assert(s_current != this && "a fiber cannot cancel itself");
    if (_done) return;
    if (!_started) {
        _done = true;
        return;
    }
    _cancel = true;
    SwitchIn(Unlimited); // its pause throws, and the stack unwinds to the entry
    assert(_done && "a cancelled fiber's body went on pausing");
}

void Fiber::Pause() {
    Fiber* self = s_current;
    if (!self) return;
    self->SwitchOut(false);
    if (self->_cancel) throw FiberCanceled{};
}

void Fiber::OutOfSteps() {
    if (!s_current) {
        s_stepsLeft = Unlimited; // the main stack's count never runs out
        return;
    }
    // The step waits for a Resume that grants it; a budget of nothing grants none.
    do {
        Pause();
    } while (--s_stepsLeft < 0);
}

void Fiber::Entry(unsigned high, unsigned low) {
    Fiber* self = reinterpret_cast<Fiber*>(static_cast<uintptr_t>(high) << 32 | low);
    FinishSwitch(nullptr, &self->_context->callerBottom, &self->_context->callerSize);
    try {
        self->_body(); // a fiber is entered only by a Resume, so never cancelled before it starts
    } catch (const FiberCanceled&) {
        // the unwinding that Cancel asked for: the body ends, with nothing to report
    } catch (...) {
        self->_exception = std::current_exception(); // handed over on the main stack
    }
    self->_done = true;
    self->SwitchOut(true);
}

void Fiber::SwitchIn(int64_t steps) {
    Context& c = *_context;
    s_current = this;
    _budget = steps;
    s_stepsLeft = steps;
    void* fakeStack = nullptr;
    StartSwitch(&fakeStack, c.stack.Bottom(), c.stack.Size());
    swapcontext(&c.caller, &c.fiber);
    FinishSwitch(fakeStack, nullptr, nullptr);
    // a step refused for want of budget leaves the count at -1: it was not taken
    _stepsTaken = _budget - std::max<int64_t>(s_stepsLeft, 0);
    s_stepsLeft = Unlimited;
    s_current = nullptr;
    if (_done) {
        GiveBackStack(c.stack);
        c.stack = {};
        _body = nullptr; // what it captured goes now, not with the fiber
    }
}

void Fiber::SwitchOut(bool ending) {
    Context& c = *_context;
    void* fakeStack = nullptr;
    // an ending fiber's stack is given up: AddressSanitizer forgets it
    StartSwitch(ending ? nullptr : &fakeStack, c.callerBottom, c.callerSize);
    swapcontext(&c.fiber, &c.caller);
    FinishSwitch(fakeStack, &c.callerBottom, &c.callerSize);
}

} // namespace engine
