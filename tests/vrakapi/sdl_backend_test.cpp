// The Linux backend for real: an SDL virtual joystick named as a controller
// and a scripted HID list standing in for the base. The game's own joystick
// code must leave the controller alone.
#include <SDL.h>
#include <gtest/gtest.h>
#include <hidapi/hidapi.h>

#include <vector>

#include "platform/input.h"
#include "platform/window.h"
#include "vrakapi.h"
#include "vrakapi/backend_sdl.h"
#include "vrakapi/library.h"

namespace vrak {
namespace {

// Backing store for the scripted list. A test may assign a new vector between scans, but not while
// the library still walks the old one, since the nodes live inside it.
std::vector<hid_device_info> gHidList;
int gHidEnumerations = 0;
int gHidFrees = 0;

// Ignores the vendor and product filter and returns the whole list, so picking out the base is
// left to the caller. The next pointers are rebuilt on each call because assigning gHidList can
// move its elements; an empty list gives nullptr.
hid_device_info* ScriptedEnumerate(unsigned short, unsigned short) {
    ++gHidEnumerations;
    for (size_t i = 0; i < gHidList.size(); ++i)
        gHidList[i].next = i + 1 < gHidList.size() ? &gHidList[i + 1] : nullptr;
    return gHidList.empty() ? nullptr : gHidList.data();
}
// The nodes belong to gHidList, so nothing is released here; the count lets tests pair each scan
// with a free.
void ScriptedFree(hid_device_info*) {
    ++gHidFrees;
}
const HidEnumerator kScriptedHid{ScriptedEnumerate, ScriptedFree};

hid_device_info HidDevice(unsigned short vendor, unsigned short product) {
    hid_device_info d{};
    d.vendor_id = vendor;
    d.product_id = product;
    return d;
}

// The raw SDL value that the library's -256..256 range reads as `units`.
Sint16 Raw(int units) {
    // For example, 30 becomes 3840. 256 would become 32768, one more than Sint16 holds, so it is
    // clamped to 32767, while -256 fits exactly as -32768.
    const int raw = units * 128;
    return static_cast<Sint16>(raw > 32767 ? 32767 : (raw < -32768 ? -32768 : raw));
}

// Each test starts with a reset library, the scripted HID list and zeroed counters. Tests attach
// their sticks before VrakMgrOpen, and poll before they read values.
class SdlBackendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetLibrary();
        SetHidEnumerator(&kScriptedHid);
        // The base comes second, so a search that looked only at the head of the list would miss
        // it.
        gHidList = {HidDevice(0x046D, 0xC52B), HidDevice(0x19FA, 0x080A)};
        gHidEnumerations = gHidFrees = 0;
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    }
    void TearDown() override {
        VrakMgrClose();
        ResetLibrary();
        SetHidEnumerator(nullptr);
        // Handles are closed before their devices are detached. Detaching shifts the remaining
        // indexes down, so the loop keeps removing index 0.
        for (SDL_Joystick* j : handles_) SDL_JoystickClose(j);
        while (SDL_NumJoysticks() > 0 && SDL_JoystickIsVirtual(0)) SDL_JoystickDetachVirtual(0);
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
    }
    // Returns nullptr if attaching or opening fails. The fixture owns the handle: a test that
    // closes it early must also take it out of handles_.
    SDL_Joystick* Attach(const char* name, int axes, int buttons, int hats) {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = static_cast<Uint16>(axes);
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.nhats = static_cast<Uint16>(hats);
        desc.name = name;
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) return nullptr;
        SDL_Joystick* j = SDL_JoystickOpen(index);
        if (j) handles_.push_back(j);
        return j;
    }
    // SDL holds virtual values back until its next joystick update, so a move shows up only after
    // something such as a poll has updated SDL.
    static void Move(SDL_Joystick* j, int x, int y, int z) {
        SDL_JoystickSetVirtualAxis(j, 0, Raw(x));
        SDL_JoystickSetVirtualAxis(j, 1, Raw(y));
        SDL_JoystickSetVirtualAxis(j, 2, Raw(z));
    }
    std::vector<SDL_Joystick*> handles_;
};

TEST_F(SdlBackendTest, AVirtualControllerIsFoundAndRead) {
    SDL_Joystick* rod = Attach("VRAK Rod", 8, 9, 1);
    ASSERT_NE(rod, nullptr) << SDL_GetError();
    Move(rod, 30, 0, 50);
    SDL_JoystickSetVirtualAxis(rod, 3, Raw(-100));  // the second sensor's X
    SDL_JoystickSetVirtualAxis(rod, 6, Raw(20));    // slider 0: U
    SDL_JoystickSetVirtualButton(rod, 0, SDL_PRESSED);
    SDL_JoystickSetVirtualButton(rod, 8, SDL_PRESSED);
    SDL_JoystickSetVirtualHat(rod, 0, SDL_HAT_LEFTUP);

    ASSERT_EQ(VrakMgrOpen(), 0);
    EXPECT_EQ(VrakMgrIsVrakBaseConnected(), 1);
    EXPECT_EQ(VrakMgrGetMaxVrakCount(), 1);
    EXPECT_EQ(VrakMgrGetVrakType(), 3);
    EXPECT_EQ(VrakMgrGetButtonCount(), 9);
    EXPECT_EQ(gHidEnumerations, 1);
    EXPECT_EQ(gHidFrees, 1);

    const int32_t current = 1;
    ASSERT_EQ(VrakMgrPoll(), 0);
    EXPECT_EQ(VrakMgrGetXAcc(0, &current), 30);
    EXPECT_EQ(VrakMgrGetYAcc(0, &current), 0);
    EXPECT_EQ(VrakMgrGetZAcc(0, &current), 50);
    EXPECT_EQ(VrakMgrGetAuxXAcc(0, &current), -100);
    EXPECT_EQ(VrakMgrGetUAxis(0, &current), 20);
    EXPECT_EQ(VrakMgrIsButtonPushed(0, 0), 1);
    EXPECT_EQ(VrakMgrIsButtonPushed(0, 1), 0);
    EXPECT_EQ(VrakMgrIsButtonPushed(0, 8), 1);
    // Left-up is 315 degrees, given in hundredths of a degree; the up and left checks below both
    // hold for this diagonal.
    EXPECT_EQ(VrakMgrGetPOV(0), 31500u);
    EXPECT_TRUE(VrakMgrIsUpPushed(0));
    EXPECT_TRUE(VrakMgrIsLeftPushed(0));
    EXPECT_TRUE(VrakMgrIsVrakConnected(0));
    // Held still: the tilt angles.
    ASSERT_EQ(VrakMgrPoll(), 0);
    EXPECT_EQ(VrakMgrGetXR(0, &current), 28);
    EXPECT_EQ(VrakMgrGetZR(0, &current), 52);

    // The next poll sees new readings.
    Move(rod, -60, 40, -20);
    SDL_JoystickSetVirtualButton(rod, 0, SDL_RELEASED);
    SDL_JoystickSetVirtualHat(rod, 0, SDL_HAT_CENTERED);
    ASSERT_EQ(VrakMgrPoll(), 0);
    EXPECT_EQ(VrakMgrGetXAcc(0, &current), -60);
    EXPECT_EQ(VrakMgrGetYAcc(0, &current), 40);
    EXPECT_EQ(VrakMgrGetZAcc(0, &current), -20);
    EXPECT_EQ(VrakMgrIsButtonPushed(0, 0), 0);
    // A centred hat needs a value of its own, as 0 would be a direction.
    EXPECT_EQ(VrakMgrGetPOV(0), 0xFFFFFFFFu);

    // Unplugged: the read fails, the poll reloads and finds nothing.
    SDL_JoystickClose(rod);
    // The rod is already closed, so TearDown must not close it a second time.
    handles_.clear();
    SDL_JoystickDetachVirtual(0);
    EXPECT_EQ(VrakMgrPoll(), 2);
    EXPECT_EQ(VrakMgrGetMaxVrakCount(), 0);
    // gHidList still contains the base, so this flag does not follow the HID list alone.
    EXPECT_EQ(VrakMgrIsVrakBaseConnected(), 0);
}

TEST_F(SdlBackendTest, WithoutTheBaseTheLibraryStaysClosed) {
    ASSERT_NE(Attach("VRAK Rod", 3, 4, 1), nullptr) << SDL_GetError();
    // Same vendor as the base but another product, so a match on the vendor alone would wrongly
    // open the library.
    gHidList = {HidDevice(0x046D, 0xC52B), HidDevice(0x19FA, 0x1234)};
    EXPECT_EQ(VrakMgrOpen(), 1);
    EXPECT_EQ(VrakMgrIsVrakBaseConnected(), 0);
    // Compares the two counts instead of fixing a number, so a failed open must also free every
    // list it fetched.
    EXPECT_EQ(gHidFrees, gHidEnumerations);
}

TEST_F(SdlBackendTest, TheGamesJoystickCodeLeavesTheControllerAlone) {
    SDL_Joystick* rod = Attach("VRAK Rod", 3, 4, 1);
    ASSERT_NE(rod, nullptr) << SDL_GetError();
    // Well off centre, so the rod could not pass for an idle stick if the game picked it up.
    Move(rod, 100, 100, 50);
    ASSERT_EQ(VrakMgrOpen(), 0);
    ASSERT_TRUE(StartPlatform()) << SDL_GetError();
    ResetInputForTests();
    ASSERT_EQ(InitializeInput(true), 1);
    int x = 0, y = 0;
    EXPECT_EQ(JoystickPosition(x, y), kNoJoystick);

    // A stick beside it is the game's, while the library still reads the rod.
    ReleaseInput();
    SDL_Joystick* pad = Attach("Pad", 2, 4, 0);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    SDL_JoystickSetVirtualAxis(pad, 0, -32768);
    // Input was released before the pad was attached and is set up again here so that the game
    // looks for sticks afresh.
    ASSERT_EQ(InitializeInput(true), 1);
    EXPECT_EQ(JoystickPosition(x, y), 0u);
    // The rod's X axis stands at raw 12800, on the positive side, so a full negative reading can
    // only come from the pad.
    EXPECT_EQ(x, -1000);
    ASSERT_EQ(VrakMgrPoll(), 0);
    const int32_t current = 1;
    EXPECT_EQ(VrakMgrGetXAcc(0, &current), 100);
    ReleaseInput();
    ResetInputForTests();
    StopPlatform();
}

}  // namespace
}  // namespace vrak
