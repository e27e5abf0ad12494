// The shared library as a program loads it: every exported name resolves,
// and the calling order runs with no controller attached.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>

#include "vrakapi.h"

namespace {

// Loads the shared library with dlopen and calls it through pointers from dlsym. The names in this
// table are looked up first, then six of them are called in order: reload while closed, open, the
// queries, a poll, and close twice. The library is unloaded last, once no pointer into it will be
// used again.
const char* const kExports[] = {
    "VrakMgrOpen",
    "VrakMgrClose",
    "VrakMgrPoll",
    "VrakMgrReloadVrkDevice",
    "VrakMgrIsVrakBaseConnected",
    "VrakMgrIsVrakConnected",
    "VrakMgrGetMaxVrakCount",
    "VrakMgrGetVrakType",
    "VrakMgrGetButtonCount",
    "VrakMgrCheckVrakSuccess",
    "VrakMgrGetXAcc",
    "VrakMgrGetYAcc",
    "VrakMgrGetZAcc",
    "VrakMgrGetXR",
    "VrakMgrGetYR",
    "VrakMgrGetZR",
    "VrakMgrGetAuxXAcc",
    "VrakMgrGetAuxYAcc",
    "VrakMgrGetAuxZAcc",
    "VrakMgrGetUAxis",
    "VrakMgrGetVAxis",
    "VrakMgrGetPOV",
    "VrakMgrIsUpPushed",
    "VrakMgrIsDownPushed",
    "VrakMgrIsLeftPushed",
    "VrakMgrIsRightPushed",
    "VrakMgrIsButtonPushed",
    "VrakMgrIsTurnLeft",
    "VrakMgrIsTurnRight",
    "VrakMgrIsTurnUp",
    "VrakMgrIsTurnDown",
    "VrakMgrIsTurnOut",
    "VrakMgrIsTurnIn",
    "VrakMgrStartRecognize",
    "VrakMgrStopRecognize",
    "VrakMgrIsRecognizeFinished",
    "VrakMgrSetGestType",
    "VrakMgrGetGestType",
    "VrakMgrGetRecognizeTypes",
    "VrakMgrSetFPS",
    "VrakMgrGetFPS",
};

// F comes from decltype on the header's declaration, so a changed signature carries over here, and
// the unevaluated operand does not itself use the function.
template <typename F>
F Resolve(void* library, const char* name) {
    return reinterpret_cast<F>(dlsym(library, name));
}

TEST(VrakApiLibraryTest, LoadsResolvesAndRunsTheCallingOrderWithoutAController) {
    static_assert(std::size(kExports) == 41);
    // RTLD_NOW binds undefined functions during the load, so a missing one fails here and not in a
    // later call.
    void* library = dlopen(BROOKVANE_VRAKAPI_SO, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* name : kExports) EXPECT_NE(dlsym(library, name), nullptr) << name;

    const auto open = Resolve<decltype(&VrakMgrOpen)>(library, "VrakMgrOpen");
    const auto base = Resolve<decltype(&VrakMgrIsVrakBaseConnected)>(library, "VrakMgrIsVrakBaseConnected");
    const auto poll = Resolve<decltype(&VrakMgrPoll)>(library, "VrakMgrPoll");
    const auto count = Resolve<decltype(&VrakMgrGetMaxVrakCount)>(library, "VrakMgrGetMaxVrakCount");
    const auto close = Resolve<decltype(&VrakMgrClose)>(library, "VrakMgrClose");
    const auto reload = Resolve<decltype(&VrakMgrReloadVrkDevice)>(library, "VrakMgrReloadVrkDevice");
    // Fatal, because the calls below would otherwise go through a null pointer.
    ASSERT_TRUE(open && base && poll && count && close && reload);

    EXPECT_EQ(reload(), 2);  // never opened
    ASSERT_EQ(open(), 0);
    EXPECT_EQ(base(), 0);
    EXPECT_EQ(count(), 0);
    // With nothing attached a poll waits about a second and reloads.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(poll(), 0);
    const auto waited =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
    // The lower bound sits just under one second; the upper one leaves a slow machine two seconds
    // to spare.
    EXPECT_GE(waited.count(), 990);
    EXPECT_LT(waited.count(), 3000);
    EXPECT_EQ(base(), 0);
    close();
    // A second close in a row has to be harmless.
    close();
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(dlclose(library), 0);
}

}  // namespace
