/*
 * Tests the game's audio service against a real SDL mixer, covering what Init loads and logs, how
 * missing or odd files are handled, the repeat guard, and the volumes of samples, channels and
 * music. The service is started once, after the video, on a scratch folder of generated tones, and
 * its singleton, the mixer and SDL's error text are then shared by the tests. For that reason a
 * test first sets the state it depends on: it halts channels, clears the error, resets a last
 * start or sets a volume. Most checks compare the captured log with the exact expected text and
 * then ask the mixer itself.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "audio/SDLAudio.h"
#include "loading/ResourceFile.h"
#include "render/SDLRenderer.h"
#include "tests/audio/AudioTestResources.h"
#include "tests/support/OddFile.h"
#include "tests/support/TestSupport.h"

namespace {
constexpr float kFocusedVolume = 0.8f;
constexpr float kUnfocusedVolume = 0.0f;
constexpr int kMixingChannels = 8;    // the mixer's default, which the game keeps
constexpr int kUnrelatedVolume = 55;  // a mixer volume no call of the game sets

// The game's start-up order: video first, then audio, here on our scratch resources.
struct StartedAudio {
    // The resources member is built before this body runs, so the tone files are there when Init
    // loads them.
    StartedAudio() {
        StartHeadlessRenderer();
        initLog = InitAudioIn(resources.Folder());
    }
    ScratchResources resources;
    std::string initLog;
};

const StartedAudio& StartAudio() {
    // Built on the first call and kept until the process ends, so the scratch folder outlives the
    // tests that load more files from it.
    static const StartedAudio started;
    return started;
}

// The tests share one audio service per process, so each sets the volumes it relies on.
class AudioTest : public testing::Test {
protected:
    static void SetUpTestSuite() { StartAudio(); }

    // A resource file name inside the scratch folder, written the game's way.
    static std::string ScratchFile(const char* resourceName) {
        // InitAudioIn has already put the old working directory back, so later loads need the
        // folder's full path. Only the last separator is a backslash, as in the game's tables.
        return (StartAudio().resources.Folder() / "Resources").string() + "\\" + resourceName;
    }

    SDLAudio& audio = SDLAudio::Instance();
};

TEST_F(AudioTest, InitLogsEveryModuleThenEverySampleInTableOrder) {
    std::string expected = "SDLAudio::Init()\n";
    for (const ExpectedResource& module : kExpectedMusic) {
        expected += std::string("SDLAudio::AddMusicFile(") + module.name + ")\n";
    }
    for (const ExpectedResource& sample : kExpectedSounds) {
        expected += std::string("SDLAudio::AddSoundFile(") + sample.name + ")\n";
    }
    // A load of a wrong file name would also show its error text in here.
    EXPECT_EQ(StartAudio().initLog, expected);
}

TEST_F(AudioTest, InitLoadsEveryModuleAndSampleFromItsFile) {
    for (const ExpectedResource& module : kExpectedMusic) {
        EXPECT_NE(audio.GetMusic(module.name), nullptr) << module.fileName;
    }
    for (const ExpectedResource& sample : kExpectedSounds) {
        EXPECT_NE(audio.GetSound(sample.name), nullptr) << sample.fileName;
    }
}

TEST_F(AudioTest, InitOpensAStereoMixerAt22050HzBesideTheRunningVideo) {
    int rateHz = 0;
    Uint16 format = 0;
    int outputChannels = 0;
    ASSERT_EQ(Mix_QuerySpec(&rateHz, &format, &outputChannels), 1);
    EXPECT_EQ(rateHz, 22050);
    EXPECT_EQ(format, AUDIO_S16LSB);
    EXPECT_EQ(outputChannels, 2);
    // A count of -1 changes nothing and just returns the current number of channels.
    EXPECT_EQ(Mix_AllocateChannels(-1), kMixingChannels);
    // Starting audio must leave the video subsystem running and its screen surface in place.
    EXPECT_TRUE(SDL_WasInit(SDL_INIT_VIDEO));
    EXPECT_EQ(SDL_GetVideoSurface(), SDLRenderer::Instance().screen);
}

struct LoadLogCase {
    const char* pendingError;  // nullptr: none
    const char* expectedLog;
};

TEST_F(AudioTest, EachSampleLoadWritesThePendingErrorTextAfterItsLine) {
    // The error text follows the line's own newline and brings none itself, so with "boom" pending
    // the second load's line starts right behind it. The text shows up twice because the first
    // load does not clear it.
    const LoadLogCase cases[] = {
        {nullptr, "SDLAudio::AddSoundFile(First)\nSDLAudio::AddSoundFile(Second)\n"},
        {"boom", "SDLAudio::AddSoundFile(First)\nboomSDLAudio::AddSoundFile(Second)\nboom"},
    };
    const std::string goFile = ScratchFile("go1.ogg");
    for (const LoadLogCase& loadCase : cases) {
        if (loadCase.pendingError != nullptr) {
            SDL_SetError("%s", loadCase.pendingError);
        } else {
            // An earlier test may have left an error text behind, which would show up in this
            // case's log.
            SDL_ClearError();
        }
        const std::string log = CaptureLog([&] {
            audio.AddSoundFile("First", goFile.c_str());
            audio.AddSoundFile("Second", goFile.c_str());
        });
        EXPECT_EQ(log, loadCase.expectedLog);
        EXPECT_NE(audio.GetSound("Second"), nullptr);
    }
}

TEST_F(AudioTest, AMissingSampleLogsWhyAndLeavesAnEmptyEntryThatPlaysNothing) {
    SDL_ClearError();
    const std::string missingFile = ScratchFile("missing.ogg");
    const std::string goFile = ScratchFile("go1.ogg");
    const std::string loadLog = CaptureLog([&] {
        audio.AddSoundFile("MissingSample", missingFile.c_str());
        audio.AddSoundFile("AfterIt", goFile.c_str());
        audio.SetMusic("Music1");
    });
    // The mixer is handed the stream that failed to open and says so; nothing clears that
    // text, so the good load after it and the next line repeat it.
    const std::string mixerError = "Mix_LoadWAV_RW with NULL src";
    EXPECT_EQ(loadLog, "SDLAudio::AddSoundFile(MissingSample)\n" + mixerError +
                           "SDLAudio::AddSoundFile(AfterIt)\n" + mixerError +
                           "SDLAudio::SetMusic(Music1)\n");
    EXPECT_NE(audio.GetSound("AfterIt"), nullptr);
    // The name is in the table although its sample is null; count tells that apart from a name
    // that was never added.
    EXPECT_EQ(audio.sounds.count("MissingSample"), 1u);
    EXPECT_EQ(audio.GetSound("MissingSample"), nullptr);

    Mix_HaltChannel(-1);
    // A last start of 0 means never played, so the repeat guard cannot be the reason that nothing
    // sounds.
    audio.lastPlayed["MissingSample"] = 0;
    const std::string playLog = CaptureLog([&] { audio.PlaySound("MissingSample", 1.0f); });
    EXPECT_EQ(playLog, "SDLAudio::PlaySound(MissingSample)\n");
    EXPECT_EQ(Mix_Playing(-1), 0);
    // It still counts as started, so the guard treats it like any other sound.
    EXPECT_NE(audio.lastPlayed["MissingSample"], 0u);
}

TEST_F(AudioTest, AMissingModuleLogsOnlyItsLineAndKeepsTheCurrentMusic) {
    const std::string missingFile = ScratchFile("missing.s3m");
    // Some music has to be playing first, so that the last check can show that asking for the
    // missing module did not stop it.
    CaptureLog([] { SDLAudio::Instance().SetMusic("Music1"); });
    const std::string loadLog =
        CaptureLog([&] { audio.AddMusicFile("MissingMusic", missingFile.c_str()); });
    EXPECT_EQ(loadLog, "SDLAudio::AddMusicFile(MissingMusic)\n");
    EXPECT_EQ(audio.music.count("MissingMusic"), 1u);
    EXPECT_EQ(audio.GetMusic("MissingMusic"), nullptr);

    const std::string playLog = CaptureLog([&] { audio.SetMusic("MissingMusic"); });
    EXPECT_EQ(playLog, "SDLAudio::SetMusic(MissingMusic)\n");
    EXPECT_EQ(Mix_PlayingMusic(), 1);
}

TEST_F(AudioTest, AModuleOrSampleThatIsNoRegularFileIsTakenAsMissingAtOnce) {
    const std::string goFile = ScratchFile("go1.ogg");
    for (const bool module : {true, false}) {
        const std::string fileName = ScratchFile(module ? "odd.s3m" : "odd.ogg");
        const std::string path = ResourcePath(fileName.c_str());
        const char* const name = module ? "OddMusic" : "OddSample";
        // A good sample's load follows, so its line shows the error text the odd load left.
        const auto load = [&] {
            // Each load starts without an error text, so the logs compared below differ only if
            // the loads behave differently.
            SDL_ClearError();
            return CaptureLog([&] {
                if (module) {
                    audio.AddMusicFile(name, fileName.c_str());
                } else {
                    audio.AddSoundFile(name, fileName.c_str());
                }
                audio.AddSoundFile("AfterIt", goFile.c_str());
            });
        };
        // With nothing at the path, the first load gives the log of a plainly missing file, and
        // each odd file must then give the same.
        RemoveOddFile(path);
        const std::string missingLog = load();
        for (const OddFile& odd : kOddFiles) {
            odd.place(path);
            // A load stuck on an odd file would hang the whole run. The alarm's signal ends the
            // process instead, and alarm(0) calls it off once the load has returned.
            alarm(kLoadDeadlineSeconds);
            EXPECT_EQ(load(), missingLog) << name << " " << odd.kind;
            alarm(0);
            // Music and samples have unrelated pointer types, so both are cast to void* to fit in
            // one conditional expression.
            EXPECT_EQ(module ? static_cast<void*>(audio.GetMusic(name))
                             : static_cast<void*>(audio.GetSound(name)),
                      nullptr)
                << name << " " << odd.kind;
            // Clears the path for the next kind of odd file and leaves none behind in the shared
            // folder.
            RemoveOddFile(path);
        }
    }
}

TEST_F(AudioTest, ASoundStartedWithin20MsIsSkippedWhileOtherSoundsStillStart) {
    // Sounds still playing from an earlier test would be counted among the channels below.
    Mix_HaltChannel(-1);
    for (const char* name : {"Select", "GotSet", "Combo2"}) audio.lastPlayed[name] = 0;
    const Uint32 startTicks = SDL_GetTicks();
    int channelsPlaying = 0;
    const std::string log = CaptureLog([&] {
        audio.PlaySound("Select", 1.0f);
        audio.PlaySound("Select", 1.0f);
        audio.PlaySound("GotSet", 1.0f);
        audio.PlaySound("Combo2", 1.0f);
        // Counted right after the starts, while the 150 ms tones are still playing.
        channelsPlaying = Mix_Playing(-1);
    });
    // After a stall of more than 20 ms the second Select may rightly start, so the result would
    // prove nothing and the test is skipped.
    if (SDL_GetTicks() - startTicks > kSoundRepeatGuardMs) {
        GTEST_SKIP() << "the machine stalled for longer than the repeat guard";
    }
    // Select was asked for twice but appears once: a blocked sound writes no line and takes no
    // channel, which leaves three playing.
    const std::vector<std::string> expected = {"SDLAudio::PlaySound(Select)",
                                               "SDLAudio::PlaySound(GotSet)",
                                               "SDLAudio::PlaySound(Combo2)"};
    EXPECT_EQ(LogLines(log), expected);
    EXPECT_EQ(channelsPlaying, 3);
}

TEST_F(AudioTest, ASoundPlaysAgainOnceMoreThan20MsHavePassed) {
    // Dates the last start back by 21 ms, the shortest gap that lets the sound through, so the
    // test need not wait.
    const Uint32 lastStart = SDL_GetTicks() - (kSoundRepeatGuardMs + 1);
    audio.lastPlayed["Select"] = lastStart;
    const std::string log = CaptureLog([&] { audio.PlaySound("Select", 1.0f); });
    EXPECT_EQ(log, "SDLAudio::PlaySound(Select)\n");
    // The new start must have been recorded. It lies at least 21 ms after the old one, while an
    // entry left alone would give a difference of 0.
    EXPECT_GT(audio.lastPlayed["Select"] - lastStart, kSoundRepeatGuardMs);
}

struct SampleVolumeCase {
    const char* name;
    float relativeVolume;
    float globalVolume;
    int expectedSampleVolume;
};

TEST_F(AudioTest, PlaySoundSetsTheSampleVolumeFromGlobalAndRelativeVolume) {
    // The expected values are 128 times both volumes, cut down to a whole number: 128 * 0.8 * 0.3
    // = 30.72 gives 30, and 128 * 0.8 * 0.8 = 81.92 gives 81. A global volume of 0 silences the
    // sample whatever its relative volume.
    const SampleVolumeCase cases[] = {
        {"Go", 0.8f, kFocusedVolume, 81},        // start of play
        {"GemOnGem", 0.3f, kFocusedVolume, 30},  // a jewel lands
        {"Select", 1.0f, kFocusedVolume, 102},   // a jewel is selected
        {"GotSet", 1.0f, kUnfocusedVolume, 0},
    };
    for (const SampleVolumeCase& volumeCase : cases) {
        CaptureLog([&] { audio.SetGlobalVolume(volumeCase.globalVolume); });
        Mix_Chunk* const sample = audio.GetSound(volumeCase.name);
        ASSERT_NE(sample, nullptr) << volumeCase.name;
        // Starts from a volume that no case expects, so a match below can only come from
        // PlaySound.
        Mix_VolumeChunk(sample, kUnrelatedVolume);
        audio.lastPlayed[volumeCase.name] = 0;
        const std::string log =
            CaptureLog([&] { audio.PlaySound(volumeCase.name, volumeCase.relativeVolume); });
        EXPECT_EQ(log, std::string("SDLAudio::PlaySound(") + volumeCase.name + ")\n");
        // Passing -1 reads the volume without changing it.
        EXPECT_EQ(Mix_VolumeChunk(sample, -1), volumeCase.expectedSampleVolume) << volumeCase.name;
    }
}

struct GlobalVolumeCase {
    float volume;
    const char* expectedLog;
    int expectedMixerVolume;
};

TEST_F(AudioTest, SetGlobalVolumeSetsEveryChannelAndTheMusic) {
    // 0.8 of the mixer's 128 steps is 102.4, cut down to 102. The log shows the volume with one
    // decimal.
    const GlobalVolumeCase cases[] = {
        {kFocusedVolume, "SDLAudio::SetGlobalVolume(0.8)\n", 102},
        {kUnfocusedVolume, "SDLAudio::SetGlobalVolume(0.0)\n", 0},
    };
    for (const GlobalVolumeCase& volumeCase : cases) {
        Mix_Volume(-1, kUnrelatedVolume);
        Mix_VolumeMusic(kUnrelatedVolume);
        const std::string log = CaptureLog([&] { audio.SetGlobalVolume(volumeCase.volume); });
        EXPECT_EQ(log, volumeCase.expectedLog);
        EXPECT_EQ(audio.volume, volumeCase.volume);
        // Each channel is asked on its own, since asking for all of them at once would return only
        // an average.
        for (int channel = 0; channel < kMixingChannels; ++channel) {
            EXPECT_EQ(Mix_Volume(channel, -1), volumeCase.expectedMixerVolume) << channel;
        }
        EXPECT_EQ(Mix_VolumeMusic(-1), volumeCase.expectedMixerVolume);
    }
}

// Music starts below the global level, at 81, which is 128 * 0.8 * 0.8 = 81.92 cut down.
// SetGlobalVolume then sets the plain level, so music that was muted returns at 102 and not at 81.
TEST_F(AudioTest, MusicStartsAt81AndComesBackAt102AfterFocusReturns) {
    CaptureLog([&] { audio.SetGlobalVolume(kFocusedVolume); });
    // Stops music left by earlier tests, so that music playing afterwards was started by this
    // SetMusic.
    Mix_HaltMusic();
    const std::string log = CaptureLog([&] { audio.SetMusic("Music3"); });
    EXPECT_EQ(log, "SDLAudio::SetMusic(Music3)\n");
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), 81);

    // A volume of 0 stands for the game losing focus, and the call after it for focus coming back.
    CaptureLog([&] { audio.SetGlobalVolume(kUnfocusedVolume); });
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    CaptureLog([&] { audio.SetGlobalVolume(kFocusedVolume); });
    EXPECT_EQ(Mix_VolumeMusic(-1), 102);
}
}  // namespace
