// Finding the controllers and their base, the results of open and reload,
// the device set-up, the connection test and the errors.
#include <string>
#include <vector>

#include "fake_fixture.h"
#include "vrakapi/joy_error.h"
#include "vrakapi/joy_manager.h"

namespace vrak::fake {
namespace {

using DiscoveryTest = FakeVrakTest;

// Kind 0 means no known base. Both numbers must match: product 0x0604 is kind 1 under vendor
// 0x19FA but 0 under 0x19FB, and 0x0806 is 0 although 0x0805 is known.
TEST(BaseKindTest, VendorAndProductGiveTheKind) {
    struct Case {
        uint16_t vendor, product;
        DeviceKind kind;
    };
    const Case cases[] = {
        {0x19FA, 0x0604, 1}, {0x19FA, 0x0605, 1}, {0x19FA, 0x0804, 1}, {0x19FA, 0x0805, 1},
        {0x19FA, 0x0704, 2}, {0x19FA, 0x0705, 2}, {0x19FA, 0x080A, 3}, {0x19FA, 0x080B, 3},
        {0x19FA, 0x0806, 0}, {0x19FA, 0x0000, 0}, {0x19FB, 0x0604, 0}, {0x0000, 0x080A, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(BaseKind(c.vendor, c.product), c.kind) << std::hex << c.product;
}

// The name must begin with one of two prefixes. "Nevra9TM Vrak" stops short of the longer one,
// "Gamepad VRAK" has the shorter one in the wrong place, and a null name is simply no controller.
TEST(ControllerNameTest, PrefixesInAnyCase) {
    struct Case {
        const char* name;
        bool controller;
    };
    const Case cases[] = {
        {"VRAK", true},
        {"vrak rod", true},
        {"VrAk 2", true},
        {"Nevra9TM VrakTM Rod", true},
        {"nevra9tm vraktm", true},
        {"Nevra9TM Vrak", false},
        {"VRA", false},
        {"Gamepad VRAK", false},
        {"", false},
        {nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsControllerName(c.name), c.controller) << (c.name ? c.name : "null");
}

// One set of attached devices and what an open makes of it. The number of HID looks shows where
// the scan for the base stopped, which the result alone would not tell.
struct OpenCase {
    const char* what;
    std::vector<std::string> joysticks;
    std::vector<FakeHid> hid;
    int32_t result;
    int32_t count;  // after the open
    int32_t kind;
    int hidLooks;  // HID devices looked at
};

TEST_F(DiscoveryTest, OpenCountsControllersAndChecksTheBase) {
    const FakeHid other{HidEntry::Attributes, 0x046D, 0xC52B};
    const FakeHid unknownProduct{HidEntry::Attributes, 0x19FA, 0x0001};
    // It carries the numbers of a kind 1 base, yet the case expects kind 2 from the device after
    // it: a device that cannot be opened is not judged by its numbers.
    const FakeHid unopened{HidEntry::NotOpened, 0x19FA, 0x0604};
    const FakeHid noDetail{HidEntry::DetailFailed, 0, 0};
    // The base is looked for only once a controller is found, and the scan ends at the first known
    // one. With other, unknownProduct, Base(3) and Base(1) that takes three looks and gives kind
    // 3. A failed detail ends it after one look, although a known base follows.
    const OpenCase cases[] = {
        {"nothing attached: open, no controllers, no base looked for", {}, {Base(1)}, 0, 0, 0, 0},
        {"only other joysticks", {"Gamepad", "Wheel"}, {Base(1)}, 0, 0, 0, 0},
        {"one controller on a kind 1 base", {"VRAK Rod"}, {Base(1)}, 0, 1, 1, 1},
        {"names in any case, kind 2", {"nevra9tm vraktm rod"}, {Base(2)}, 0, 1, 2, 1},
        {"two controllers among a pad, kind 3", {"vrak 1", "Gamepad", "VRAK 2"}, {Base(3)}, 0, 2, 3, 1},
        {"other devices are passed over", {"VRAK"}, {other, unknownProduct, Base(3), Base(1)}, 0, 1, 3, 3},
        {"a device that cannot be opened is skipped", {"VRAK"}, {unopened, Base(2)}, 0, 1, 2, 2},
        {"an unreadable detail ends the scan", {"VRAK"}, {noDetail, Base(1)}, 1, 0, 0, 1},
        {"no HID devices at all", {"VRAK"}, {}, 1, 0, 0, 0},
        {"only unknown devices", {"VRAK"}, {other, unknownProduct}, 1, 0, 0, 2},
    };
    for (const OpenCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A new fake world for each case, so the counters checked below start from nothing.
        UseFakeBackend();
        for (const std::string& name : c.joysticks) World().joysticks.push_back(Controller(name.c_str()));
        World().hid = c.hid;
        EXPECT_EQ(VrakMgrOpen(), c.result);
        EXPECT_EQ(VrakMgrGetMaxVrakCount(), c.count);
        EXPECT_EQ(VrakMgrGetVrakType(), c.kind);
        EXPECT_EQ(VrakMgrIsVrakBaseConnected(), c.count > 0 ? 1 : 0);
        EXPECT_EQ(World().hidLooks, c.hidLooks);
        // Other joysticks get no device. The failing cases expect none at all, so the base is
        // checked before a controller's device is created.
        EXPECT_EQ(World().devicesCreated, c.count);
        // Also called after the opens that failed, where it must do no harm.
        VrakMgrClose();
        EXPECT_EQ(World().devicesAlive, 0);
        EXPECT_EQ(World().inputsAlive, 0);
    }
}

// Each case breaks one thing in a set-up of two controllers. Result 1 is no known base, 3 is
// controllers of different products, and 2 covers the failures of the input system.
TEST_F(DiscoveryTest, FailedOpensLeaveTheLibraryClosed) {
    struct Case {
        const char* what;
        void (*script)(FakeWorld&);
        int32_t result;
    };
    const Case cases[] = {
        {"no known base", [](FakeWorld& w) { w.hid.clear(); }, 1},
        {"two product identities", [](FakeWorld& w) { w.joysticks[1].product = Guid{0x9999}; }, 3},
        {"the input object cannot be made", [](FakeWorld& w) { w.createInputResult = kFailed; }, 2},
        {"the counting enumeration fails", [](FakeWorld& w) { w.failEnumeration = 0; }, 2},
        {"the filling enumeration fails", [](FakeWorld& w) { w.failEnumeration = 1; }, 2},
        {"the second device cannot be created", [](FakeWorld& w) { w.joysticks[1].createResult = kFailed; },
         2},
        {"the data format is refused", [](FakeWorld& w) { w.joysticks[0].formatResult = kFailed; }, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseFakeBackend();
        Attach(2);
        // Runs after Attach because it changes the joysticks made there. failEnumeration names the
        // pass by number: 0 counts the controllers and 1 fills in their records.
        c.script(World());
        EXPECT_EQ(VrakMgrOpen(), c.result);
        // A failed open leaves no manager behind, unlike a failed reload, which keeps it.
        EXPECT_FALSE(HasManager());
        EXPECT_EQ(VrakMgrIsVrakBaseConnected(), 0);
        EXPECT_EQ(VrakMgrGetMaxVrakCount(), 0);
        EXPECT_EQ(VrakMgrGetVrakType(), 0);
        EXPECT_EQ(VrakMgrReloadVrkDevice(), 2);  // still never opened
        // Whatever was created on the way is released.
        EXPECT_EQ(World().devicesAlive, 0);
        // When the second device fails, the input object and the first device already exist, so
        // the failing open has to let go of them itself.
        EXPECT_EQ(World().inputsAlive, 0);
    }
}

// A controller unplugged between the counting and the filling pass: the
// one that is still there is opened and read.
TEST_F(DiscoveryTest, AControllerGoneBetweenThePassesLeavesTheOthers) {
    UseFakeBackend();
    Attach(2);
    // The controller is missing from enumeration 1 on. The counting pass, number 0, still sees
    // two, so the count reported must come from what the filling pass found.
    World().unplugFromEnumeration = 1;
    EXPECT_EQ(VrakMgrOpen(), 0);
    EXPECT_EQ(VrakMgrGetMaxVrakCount(), 1);
    EXPECT_EQ(VrakMgrIsVrakBaseConnected(), 1);
    EXPECT_EQ(World().devicesAlive, 1);
    // Both gone: open, with no controllers.
    UseFakeBackend();
    Attach(1);
    World().unplugFromEnumeration = 1;
    // Ending up with no controllers is not a failure, just as with nothing attached.
    EXPECT_EQ(VrakMgrOpen(), 0);
    EXPECT_EQ(VrakMgrGetMaxVrakCount(), 0);
    EXPECT_EQ(World().devicesAlive, 0);
}

TEST_F(DiscoveryTest, DevicesAreSetUpFromTheirCapabilitiesAndAxes) {
    FakeJoystick rich = Controller("VRAK Rich");
    // The order is axes, buttons, POVs. Only seven axis objects are listed for eight axes, so the
    // eight ranges expected below cannot come from counting the objects.
    rich.caps = {8, 9, 1};
    rich.axes = {{AxisKind::X, kObjectAbsAxis},         {AxisKind::Y, kObjectAbsAxis},
                 {AxisKind::Z, kObjectAbsAxis},         {AxisKind::RotationX, kObjectAbsAxis},
                 {AxisKind::RotationZ, kObjectAbsAxis}, {AxisKind::Slider, kObjectAbsAxis},
                 {AxisKind::Slider, kObjectAbsAxis}};
    FakeJoystick bare = Controller("VRAK Bare");
    bare.caps = {0, 4, 0};
    bare.axes = {};
    // The bare one comes first: with no axis object seen yet its ranges are
    // left alone; the rich one's eight axes are all set to -256..256.
    World().joysticks = {bare, rich};
    World().hid = {Base(3)};
    ASSERT_EQ(VrakMgrOpen(), 0);
    const CJoyManager* m = Manager();
    ASSERT_NE(m, nullptr);

    const JoyDeviceRecord& b = m->Record(0);
    EXPECT_STREQ(b.productName, "VRAK Bare");
    EXPECT_EQ(b.instance.data1, 1u);
    EXPECT_EQ(b.axisCount, 0);
    EXPECT_EQ(b.buttonCount, 4);
    EXPECT_EQ(b.sliderCount, 0);
    EXPECT_EQ(World().joysticks[0].ranges, 0);

    const JoyDeviceRecord& r = m->Record(1);
    EXPECT_STREQ(r.instanceName, "VRAK Rich");
    EXPECT_EQ(r.product, Guid{0x1234});
    EXPECT_EQ(r.axisCount, 8);
    EXPECT_EQ(r.buttonCount, 9);
    EXPECT_EQ(r.povCount, 1);
    // The sliders are counted from the two slider objects, and the rotation flags follow the
    // objects too: there is none for Y, so that flag stays 0.
    EXPECT_EQ(r.sliderCount, 2);
    EXPECT_EQ(r.hasXRotation, 1);
    EXPECT_EQ(r.hasYRotation, 0);
    EXPECT_EQ(r.hasZRotation, 1);
    EXPECT_EQ(World().joysticks[1].ranges, 8);
    EXPECT_EQ(World().joysticks[1].rangeMinimum, -256);
    EXPECT_EQ(World().joysticks[1].rangeMaximum, 256);
    EXPECT_EQ(ProductIdentity(), Guid{0x1234});
    // Discovery never acquires.
    EXPECT_EQ(World().joysticks[1].acquires, 0);
}

TEST_F(DiscoveryTest, ReloadRebuildsEverythingAndReportsItsResult) {
    // Reload does not open the library: without a manager it returns 2.
    EXPECT_EQ(VrakMgrReloadVrkDevice(), 2);  // before any open
    Attach(1);
    ASSERT_EQ(VrakMgrOpen(), 0);
    Hold(0, 30, 0, 50);
    ASSERT_EQ(VrakMgrPoll(), 0);
    ASSERT_EQ(X(), 30);

    // A second controller plugged in: found, and the samples start afresh.
    World().joysticks.push_back(Controller());
    EXPECT_EQ(VrakMgrReloadVrkDevice(), 0);
    EXPECT_EQ(VrakMgrGetMaxVrakCount(), 2);
    // The sample goes back to rest, which is 0 for X but 63 for Z, until the next poll.
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(Z(), 63);
    EXPECT_EQ(World().devicesAlive, 2);

    // The base unplugged: no controllers until a discovery succeeds again.
    World().hid.clear();
    EXPECT_EQ(VrakMgrReloadVrkDevice(), 1);
    EXPECT_EQ(VrakMgrGetMaxVrakCount(), 0);
    EXPECT_EQ(VrakMgrIsVrakBaseConnected(), 0);
    EXPECT_EQ(World().devicesAlive, 0);
    // The manager outlives a failed reload. That is what lets the next poll try again instead of
    // starting from a closed library.
    EXPECT_TRUE(HasManager());

    // Polling looks again once a second and finds it back.
    World().hid = {Base(2)};
    // Cleared so that the list holds only the wait of the poll below.
    World().sleeps.clear();
    EXPECT_EQ(VrakMgrPoll(), 0);
    EXPECT_EQ(World().sleeps, std::vector<uint32_t>{1000});
    // Both controllers stayed plugged in, so the new base is all the reload needs; the kind now
    // comes from that base.
    EXPECT_EQ(VrakMgrGetMaxVrakCount(), 2);
    EXPECT_EQ(VrakMgrGetVrakType(), 2);
}

TEST_F(DiscoveryTest, WithNoControllerEachPollWaitsASecondAndReloads) {
    ASSERT_EQ(VrakMgrOpen(), 0);
    EXPECT_EQ(VrakMgrIsVrakBaseConnected(), 0);
    const int before = World().enumerations;
    EXPECT_EQ(VrakMgrPoll(), 0);
    EXPECT_EQ(VrakMgrPoll(), 0);
    EXPECT_EQ(World().sleeps, (std::vector<uint32_t>{1000, 1000}));
    // One enumeration for each poll: when the counting pass finds nothing, no filling pass
    // follows.
    EXPECT_EQ(World().enumerations, before + 2);
    // A reload that fails is the poll's result.
    World().joysticks.push_back(Controller());
    EXPECT_EQ(VrakMgrPoll(), 1);
}

TEST_F(DiscoveryTest, PollOnAClosedLibraryOpensItFirst) {
    Attach(1);
    Hold(0, 40, 0, 0);
    EXPECT_EQ(VrakMgrPoll(), 0);
    EXPECT_TRUE(VrakMgrIsVrakBaseConnected());
    EXPECT_EQ(X(), 40);
    // The open finds a controller, so this poll reads it at once, without the one-second wait.
    EXPECT_TRUE(World().sleeps.empty());

    // An open that fails is the poll's result, and nothing stays open.
    UseFakeBackend();
    // Again a controller without a base, this time met by the open inside the poll.
    World().joysticks.push_back(Controller());
    EXPECT_EQ(VrakMgrPoll(), 1);
    EXPECT_FALSE(HasManager());
}

// At rest a controller reads X 0, Y 0 and Z 63, the same as one that is switched off. Only when
// the polled sample is at rest is the device read a second time.
TEST_F(DiscoveryTest, ConnectionTestLooksAgainAtAnIdleController) {
    struct Case {
        const char* what;
        JoyState2 polled;  // what the poll read
        JoyState2 later;   // what the second look reads
        HResult laterResult;
        bool connected;
        size_t sleeps;
    };
    // In the Z at 0 case the sample counts as idle, so a second look is taken. That look compares
    // the device's own Z of 0 with 63, finds a difference and reports it connected.
    const Case cases[] = {
        {"moving: at once", StateOf(20, 0, 40), StateOf(0, 0, 63), kOk, true, 0},
        {"Z alone off 63: at once", StateOf(0, 0, 50), StateOf(0, 0, 63), kOk, true, 0},
        {"idle and still idle: switched off", StateOf(0, 0, 63), StateOf(0, 0, 63), kOk, false, 1},
        {"idle sample, then a reading", StateOf(0, 0, 63), StateOf(0, 3, 63), kOk, true, 1},
        {"idle sample, then Z moves", StateOf(0, 0, 63), StateOf(0, 0, 61), kOk, true, 1},
        {"Z at 0 reads idle in the sample", StateOf(0, 0, 0), StateOf(0, 0, 0), kOk, true, 1},
        {"the second look fails", StateOf(0, 0, 63), StateOf(5, 5, 5), kFailed, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UseFakeBackend();
        Attach(1);
        ASSERT_EQ(VrakMgrOpen(), 0);
        World().joysticks[0].state = c.polled;
        ASSERT_EQ(VrakMgrPoll(), 0);
        // Changed after the poll, so the stored sample and the second look can disagree.
        World().joysticks[0].state = c.later;
        // In the failing case the state 5, 5, 5 would count as a reading, so the expected 0 can
        // only come from the failed read.
        World().joysticks[0].stateResult = c.laterResult;
        EXPECT_EQ(VrakMgrIsVrakConnected(0), c.connected ? 1 : 0);
        EXPECT_EQ(World().sleeps.size(), c.sleeps);
        if (c.sleeps) {
            // The second look comes 15 ms after the test begins, far less than the second a poll
            // waits when there is no controller.
            EXPECT_EQ(World().sleeps[0], 15u);
        }
        VrakMgrClose();
    }
    EXPECT_EQ(VrakMgrIsVrakConnected(0), 0);  // closed
}

TEST_F(DiscoveryTest, AcquireIsRepeatedWhileTheInputIsLost) {
    Attach(1);
    ASSERT_EQ(VrakMgrOpen(), 0);
    // One result for each acquire in turn: two losses and then success, so a single poll acquires
    // three times and still reads X.
    World().joysticks[0].acquireResults = {kInputLost, kInputLost, kOk};
    Hold(0, 30, 0, 0);
    EXPECT_EQ(VrakMgrPoll(), 0);
    EXPECT_EQ(World().joysticks[0].acquires, 3);
    EXPECT_EQ(X(), 30);

    // Another failure of the acquire fails the poll, which reloads.
    World().joysticks[0].acquires = 0;
    World().joysticks[0].acquireResults = {kNotAcquired};
    const int enumerations = World().enumerations;
    // Any result other than a lost input is not retried. The poll returns 2 for the failed acquire
    // even though it also reloads.
    EXPECT_EQ(VrakMgrPoll(), 2);
    // One reload with a controller attached takes two enumerations, one to count and one to fill.
    EXPECT_EQ(World().enumerations, enumerations + 2);
    // Still the one read of the first poll: a device that was not acquired is not read.
    EXPECT_EQ(World().joysticks[0].reads, 1);

    // A device that never stops reporting the input lost is given up.
    World().joysticks[0].acquires = 0;
    // Many more losses than the limit, so it is the limit of 100 tries that ends the loop and not
    // the end of the list.
    World().joysticks[0].acquireResults.assign(1000, kInputLost);
    EXPECT_EQ(VrakMgrPoll(), 2);
    EXPECT_EQ(World().joysticks[0].acquires, 100);
}

// The result is what the library's calls return for a code: 1 for no known base, 3 for mixed
// products and 2 for the others.
TEST(JoyErrorTest, EveryCodeHasItsMessageAndResult) {
    struct Case {
        JoyErrorCode code;
        const char* message;
        int32_t result;
    };
    const Case cases[] = {
        {kErrCreateInput, "DirectInput7Create() HRESULT returned:", 2},
        {kErrEnumDevices, "IDirectInput7::EnumDevices() HRESULT Returned:", 2},
        {kErrCreateDevice, "IDirectInput7::CreateDevice() HRESULT Returned:", 2},
        {kErrNoInput, "", 2},
        {kErrControllerIndex, "Index passed:", 2},
        {kErrAcquire, "IDirectInputDevice7::Acquire() HRESULT Returned:", 2},
        {kErrGetState, "IDirectInputDevice7::GetDeviceState() HRESULT Returned:", 2},
        {kErrButtonIndex, "Button index passed: %d", 2},
        {kErrPovIndex, "POV index passed: %d", 2},
        {kErrSliderIndex, "Slider index passed: %d", 2},
        {kErrNoKnownBase, "", 1},
        {kErrMixedProducts, "", 3},
    };
    for (const Case& c : cases) {
        const CJoyError e(c.code, -7);
        EXPECT_EQ(e.Code(), static_cast<int32_t>(c.code));
        // The value is kept beside the message and not written into it, so "%d" comes back as it
        // stands.
        EXPECT_STREQ(e.Message(), c.message) << c.code;
        EXPECT_EQ(e.Value(), -7);
        EXPECT_EQ(e.ResultCode(), c.result) << c.code;
    }
}

TEST_F(DiscoveryTest, ReadsOutsideTheTablesRaiseTheirErrors) {
    Attach(1);
    ASSERT_EQ(VrakMgrOpen(), 0);
    // Manager() gives a const pointer; the cast lets the test call the reading methods directly,
    // without a poll in between.
    auto& m = const_cast<CJoyManager&>(*Manager());
    // Packs code and value into one number, so one comparison checks both: button 128 gives 264 *
    // 1000 + 128 = 264128. A read that raises nothing gives 0.
    auto codeOf = [](auto&& read) {
        try {
            read();
        } catch (const CJoyError& e) {
            return e.Code() * 1000 + e.Value();
        }
        return 0;
    };
    // With one controller attached, 1 is the first index past the end and -1 the last before the
    // start.
    EXPECT_EQ(codeOf([&] { m.ReadState(1); }), 261 * 1000 + 1);
    EXPECT_EQ(codeOf([&] { m.ReadState(-1); }), 261 * 1000 - 1);
    // The limits are 128 buttons, 4 POVs and 2 sliders. Each index tried here is the first one
    // outside, and button 127 below is the last one inside.
    EXPECT_EQ(codeOf([&] { m.Button(0, 128); }), 264 * 1000 + 128);
    EXPECT_EQ(codeOf([&] { m.Pov(0, 4); }), 265 * 1000 + 4);
    EXPECT_EQ(codeOf([&] { m.Slider(0, 2); }), 272 * 1000 + 2);
    EXPECT_EQ(codeOf([&] { m.Button(0, 127); }), 0);
    World().joysticks[0].stateResult = kFailed;
    // When the device itself fails, the value carried is the result it returned and not an index.
    EXPECT_EQ(codeOf([&] { m.ReadState(0); }), 263 * 1000 + kFailed);
}

}  // namespace
}  // namespace vrak::fake
