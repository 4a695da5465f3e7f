/*
 * Checks the mixer, its command ring, the audio output and the volume. MixerTest opens no output:
 * commands go into the ring, and each mix() stands for one callback, so what is heard when is
 * exact to the byte. SoundOpen starts the output through SDL, where a callback takes the commands
 * on its own and a test has to wait for it. The mixer and the volume are global and outlive a
 * test, so the fixtures clear the mixer and the tests that change the volume bring it back to the
 * maximum.
 */
#include "platform/sound.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/mixer.h"
#include "platform/mixer_device.h"
#include "support/scratch_dir.h"

namespace {

using namespace platform;
using test_support::ScratchInstall;
using test_support::write_file;

std::string bytes(int count, uint8_t value) { return std::string(static_cast<size_t>(count), static_cast<char>(value)); }

// A scratch install whose user directory holds the sample files a test writes.
class MixerTest : public ::testing::Test {
protected:
    // The user directory must exist before sample() can write into it. The reset drops channels
    // and commands that an earlier test left in the global mixer.
    void SetUp() override {
        mkdir(install_.user_file("").c_str(), 0700);
        reset_mixer();
    }
    void TearDown() override {
        free_samples();
        reset_mixer();
    }

    // Each call overwrites the same file, so a test can load several effects in turn; an effect
    // keeps what the file held when it was loaded.
    void sample(int effect, const std::string& content) {
        write_file(install_.user_file("effect.raw"), content);
        load_sample(effect, "effect.raw");
    }
    // The cast turns the -1 of SOUND_BEFORE_JINGLE into the command byte 255. A refused command
    // fails the test, so a test that expects a refusal calls queue_command() itself.
    static void queue(std::initializer_list<int> commands) {
        for (int c : commands) ASSERT_TRUE(queue_command(static_cast<uint8_t>(c)));
    }
    // One callback's output.
    static std::vector<uint8_t> mix() {
        // 0x55 is neither silence nor a value that a test expects, so a byte the mixer left
        // unwritten shows up.
        std::vector<uint8_t> out(CHUNK_BYTES, 0x55);
        mix_audio(mixer, out.data(), CHUNK_BYTES);
        return out;
    }
    static bool all(const std::vector<uint8_t>& out, uint8_t value, int from = 0) {
        for (int i = from; i < static_cast<int>(out.size()); ++i) {
            if (out[i] != value) return false;
        }
        return true;
    }

    ScratchInstall install_;
};

TEST_F(MixerTest, SamplesAreSignedAndPaddedToWholeChunks) {
    // One byte more than a chunk of 512: the sample needs a second chunk, whose remaining 511
    // places are padding. Signed means less 128, so 200 becomes 72, and the padding is 0, which is
    // silence.
    std::string content = bytes(513, 200);
    content[0] = 0;
    content[1] = static_cast<char>(255);
    content[2] = static_cast<char>(128);
    sample(SOUND_DIG, content);
    const Sample& s = mixer.samples[SOUND_DIG];
    ASSERT_EQ(2, s.chunks);
    ASSERT_NE(nullptr, s.data);
    EXPECT_EQ(-128, s.data[0]);
    EXPECT_EQ(127, s.data[1]);
    EXPECT_EQ(0, s.data[2]);
    EXPECT_EQ(72, s.data[512]);
    for (int i = 513; i < 1024; ++i) ASSERT_EQ(0, s.data[i]) << i;

    // An empty file gives 0 chunks and a missing one SAMPLE_NOT_FOUND. Both leave the data pointer
    // null, so only the chunk count tells them apart.
    sample(SOUND_POP, "");
    EXPECT_EQ(0, mixer.samples[SOUND_POP].chunks);
    EXPECT_EQ(nullptr, mixer.samples[SOUND_POP].data);

    load_sample(SOUND_FALL, "nowhere.raw");
    EXPECT_EQ(SAMPLE_NOT_FOUND, mixer.samples[SOUND_FALL].chunks);
    EXPECT_EQ(nullptr, mixer.samples[SOUND_FALL].data);
}

// The two files differ in value, 129 against 130, so the signed 1 or 2 tells which was loaded. The
// second load also shows that loading an effect again replaces its sample.
TEST_F(MixerTest, UserDirectoryWinsOverTheDataFolder) {
    mkdir("data", 0700);
    write_file("data/fall.raw", bytes(10, 129));
    load_sample(SOUND_FALL, "fall.raw");
    EXPECT_EQ(1, mixer.samples[SOUND_FALL].data[0]);
    write_file(install_.user_file("fall.raw"), bytes(10, 130));
    load_sample(SOUND_FALL, "fall.raw");
    EXPECT_EQ(2, mixer.samples[SOUND_FALL].data[0]);
}

// 512 bytes fill one chunk exactly and must not cost an extra callback. 513 bytes take two, the
// second holding one sample and then padding.
TEST_F(MixerTest, ASamplePlaysOneCallbackPerChunkItsLastIncluded) {
    sample(SOUND_FALL, bytes(512, 140));
    sample(SOUND_DIG, bytes(513, 150));
    queue({SOUND_FALL});
    EXPECT_TRUE(all(mix(), 140));
    EXPECT_TRUE(all(mix(), SILENCE));

    queue({SOUND_DIG});
    EXPECT_TRUE(all(mix(), 150));
    const std::vector<uint8_t> second = mix();
    EXPECT_EQ(150, second[0]);
    EXPECT_TRUE(all(second, SILENCE, 1));
    EXPECT_TRUE(all(mix(), SILENCE));
}

// The channels add up as distances from silence: 10 + 10 + 1 = 21. All samples last four
// callbacks, so only the stop can end the two pops before the second mix, which leaves the +1 of
// the dig.
TEST_F(MixerTest, OneEffectOnTwoChannelsAndOneStopSilencesBoth) {
    sample(SOUND_POP, bytes(2048, 138));  // +10
    sample(SOUND_DIG, bytes(2048, 129));  // +1
    queue({SOUND_POP, SOUND_POP, SOUND_DIG});
    EXPECT_TRUE(all(mix(), 128 + 21));
    queue({SOUND_POP + SOUND_STOP});
    EXPECT_TRUE(all(mix(), 129));
}

// Sixteen channels at +1 each give 144. Had the seventeenth start been kept until a channel came
// free, the third callback would give 129 instead of silence.
TEST_F(MixerTest, SeventeenthStartIsDroppedNotDeferred) {
    sample(SOUND_FALL, bytes(1024, 129));  // +1 for two callbacks
    for (int i = 0; i < 17; ++i) queue({SOUND_FALL});
    EXPECT_TRUE(all(mix(), 128 + 16));
    EXPECT_TRUE(all(mix(), 128 + 16));
    EXPECT_TRUE(all(mix(), SILENCE));
}

TEST_F(MixerTest, SumsAreClippedToTheOutputRange) {
    std::string content = bytes(512, 128);
    content[0] = 0;
    content[1] = static_cast<char>(255);
    sample(SOUND_VICTORY, content);
    queue({SOUND_VICTORY});
    std::vector<uint8_t> out = mix();
    EXPECT_EQ(0, out[0]);
    EXPECT_EQ(255, out[1]);
    EXPECT_EQ(128, out[2]);

    // Two channels double the extremes: -256 + 128 is below 0 and 254 + 128 = 382 is above 255, so
    // both must stop at the limits rather than wrap around in a byte.
    queue({SOUND_VICTORY, SOUND_VICTORY});  // -256 and 254
    out = mix();
    EXPECT_EQ(0, out[0]);
    EXPECT_EQ(255, out[1]);

    sample(SOUND_DEATH, bytes(512, 0));
    for (int i = 0; i < 16; ++i) queue({SOUND_DEATH});  // -2048, the table's far end
    EXPECT_TRUE(all(mix(), 0));
}

// Without a mixer device the volume scales the mixed samples themselves:
// half the volume, half the distance from silence; none, silence.
TEST_F(MixerTest, WithoutAMixerDeviceTheVolumeScalesTheSamples) {
    // With a device open the volume would be the device's business, so it is closed first to make
    // the mixer scale.
    close_mixer_device();
    std::string content = bytes(512, 128 + 100);
    content[1] = static_cast<char>(128 - 60);
    sample(SOUND_DIG, content);
    // At level 50 the +100 becomes 50 and the -60 becomes -30, so the output bytes are 178 and 98.
    const std::pair<int, int> cases[] = {{100, 100}, {50, 50}, {10, 10}, {0, 0}};
    for (const auto& [level, expected] : cases) {
        set_volume(level);
        EXPECT_EQ(level, mix_gain());
        queue({SOUND_DIG});
        const std::vector<uint8_t> out = mix();
        EXPECT_EQ(128 + expected, out[0]) << level;
        EXPECT_EQ(128 - expected * 60 / 100, out[1]) << level;
    }
    // The level is global: left at 0, it would silence the samples of the tests that follow.
    set_volume(VOLUME_MAX);
}

TEST_F(MixerTest, CommandsForUnknownEffectsAndMissingSamplesLeaveChannelsFree) {
    sample(SOUND_DIG, bytes(512, 129));
    load_sample(SOUND_DEATH, "nowhere.raw");
    // -1 and effect 5 take no channel: all 16 digs find one.
    queue({SOUND_BEFORE_JINGLE, 5});
    // The sum counts the channels: had one of the two commands before taken a channel, fewer than
    // 16 digs would sound and the output would stay below 144.
    for (int i = 0; i < 16; ++i) queue({SOUND_DIG});
    EXPECT_TRUE(all(mix(), 128 + 16));
    EXPECT_TRUE(all(mix(), SILENCE));

    // The missing sample frees its channel in the same callback.
    queue({SOUND_DEATH});
    EXPECT_TRUE(all(mix(), SILENCE));
    EXPECT_FALSE(mixer.sound_playing.load());
    for (int i = 0; i < 16; ++i) queue({SOUND_DIG});
    EXPECT_TRUE(all(mix(), 128 + 16));
}

// The flag tells whether the latest callback mixed a chunk. 600 bytes are two chunks, so it is
// still set after the second callback and falls in the third, which finds nothing to play.
TEST_F(MixerTest, SoundPlayingFollowsTheBusyChannels) {
    sample(SOUND_FALL, bytes(600, 129));
    EXPECT_FALSE(mixer.sound_playing.load());
    queue({SOUND_FALL});
    mix();
    EXPECT_TRUE(mixer.sound_playing.load());
    mix();  // the last chunk
    EXPECT_TRUE(mixer.sound_playing.load());
    mix();
    EXPECT_FALSE(mixer.sound_playing.load());

    queue({SOUND_FALL, SOUND_FALL + SOUND_STOP});
    mix();
    EXPECT_FALSE(mixer.sound_playing.load());
}

TEST_F(MixerTest, RingHolds31CommandsAndTheMixerTakesThemAllInOrder) {
    sample(SOUND_DIG, bytes(512, 129));
    for (int round = 0; round < 3; ++round) {  // the indices wrap around
        // The mixer ignores effect 5, so these 29 only fill the ring; with the start and stop
        // below it holds 31, and the 32nd command is refused.
        for (int i = 0; i < 29; ++i) queue({5});
        queue({SOUND_DIG, SOUND_DIG + SOUND_STOP});
        EXPECT_FALSE(queue_command(SOUND_DIG));
        EXPECT_FALSE(command_ring_empty());
        // The stop came after the start: nothing sounds.
        EXPECT_TRUE(all(mix(), SILENCE)) << round;
        EXPECT_TRUE(command_ring_empty());
    }
    // The same two commands the other way round: the stop finds nothing to silence, and the dig
    // sounds.
    queue({SOUND_DIG + SOUND_STOP, SOUND_DIG});
    EXPECT_TRUE(all(mix(), 129));
}

// 1100 bytes are two chunks of 512 and 76 bytes over. The buffer starts as zeros, so the 128 in
// the tail must have been written by the mixer.
TEST_F(MixerTest, OddLengthsMixWholeChunksAndSilenceTheRest) {
    sample(SOUND_FALL, bytes(1024, 130));
    queue({SOUND_FALL});
    std::vector<uint8_t> out(1100, 0);
    mix_audio(mixer, out.data(), 1100);
    EXPECT_TRUE(all(std::vector<uint8_t>(out.begin(), out.begin() + 1024), 130));
    EXPECT_TRUE(all(out, SILENCE, 1024));
}

// With no output open there is no callback to empty the ring or clear the flag: a queued command
// would stay there, and a wait on the flag alone would never end.
TEST(SoundClosed, RequestsDoNothingAndWaitReturnsAtOnce) {
    ASSERT_FALSE(audio_is_open());
    reset_mixer();
    request_sound(SOUND_VICTORY);
    stop_sound(SOUND_VICTORY);
    EXPECT_TRUE(command_ring_empty());
    mixer.sound_playing.store(true);  // even a stale flag does not make it wait
    wait_sound();
    mixer.sound_playing.store(false);
}

// The audio output opened on a scratch install whose user directory holds
// one sample file of `chunks` chunks.
class SoundOpen : public ::testing::Test {
protected:
    // The file must be written before start_audio(), which loads the samples.
    void open_with(const char* file, int chunks) {
        mkdir(install_.user_file("").c_str(), 0700);
        write_file(install_.user_file(file), bytes(chunks * CHUNK_BYTES, 140));
        ASSERT_EQ(0, SDL_Init(SDL_INIT_TIMER));
        ASSERT_EQ(0, start_audio());
    }
    // A test may have closed the audio already, so close_audio() must bear a second call. It comes
    // before SDL_Quit(), while SDL is still up.
    void TearDown() override {
        close_audio();
        SDL_Quit();
    }

    ScratchInstall install_;
};

TEST_F(SoundOpen, JingleIsWaitedForAndABurstOfRequestsIsNotLost) {
    open_with("victory.raw", 3);
    EXPECT_TRUE(audio_is_open());
    EXPECT_EQ(3, mixer.samples[SOUND_VICTORY].chunks);
    EXPECT_EQ(SAMPLE_NOT_FOUND, mixer.samples[SOUND_FALL].chunks);

    request_sound(SOUND_BEFORE_JINGLE);
    request_sound(SOUND_VICTORY);
    // The callback may not have run yet, so a command still waiting in the ring has to count as
    // busy too.
    EXPECT_TRUE(sound_busy());  // three chunks of 512 samples take about 140 ms to play
    wait_sound();
    EXPECT_FALSE(sound_busy());
    EXPECT_FALSE(mixer.sound_playing.load());
    EXPECT_TRUE(command_ring_empty());

    // More requests than the ring holds: the caller waits for room.
    for (int i = 0; i < 100; ++i) request_sound(i % 2 == 0 ? SOUND_FALL : SOUND_FALL + SOUND_STOP);
    // FALL has no sample here, so the hundred commands before this one only pass through the ring.
    request_sound(SOUND_VICTORY);
    wait_sound();
    EXPECT_TRUE(command_ring_empty());
    EXPECT_FALSE(mixer.sound_playing.load());

    close_audio();
    EXPECT_FALSE(audio_is_open());
    EXPECT_EQ(nullptr, mixer.samples[SOUND_VICTORY].data);
}

// Nothing plays at start: the output rests until the first sound. A stop or
// the jingle's preparation finds nothing playing and leaves it resting.
TEST_F(SoundOpen, TheOutputRestsUntilTheFirstSound) {
    open_with("dig.raw", 2);
    // Open means that sounds can be requested. SDL reports STOPPED when it has no device open, so
    // both hold at once while the output rests.
    EXPECT_TRUE(audio_is_open());
    EXPECT_EQ(SDL_AUDIO_STOPPED, SDL_GetAudioStatus());
    stop_sound(SOUND_DIG);
    request_sound(SOUND_BEFORE_JINGLE);
    EXPECT_EQ(SDL_AUDIO_STOPPED, SDL_GetAudioStatus());
    EXPECT_FALSE(sound_busy());
    request_sound(SOUND_DIG);
    EXPECT_EQ(SDL_AUDIO_PLAYING, SDL_GetAudioStatus());
    EXPECT_TRUE(sound_busy());
    wait_sound();
}

TEST_F(SoundOpen, AQuietOutputRestsAndTheNextRequestPlaysAgain) {
    open_with("dig.raw", 2);

    // A sound still playing keeps the output open.
    request_sound(SOUND_DIG);
    rest_audio();
    EXPECT_EQ(SDL_AUDIO_PLAYING, SDL_GetAudioStatus());
    wait_sound();

    rest_audio();
    EXPECT_EQ(SDL_AUDIO_STOPPED, SDL_GetAudioStatus());
    EXPECT_TRUE(audio_is_open());
    EXPECT_EQ(2, mixer.samples[SOUND_DIG].chunks);  // kept for the next sound

    // The request reopens the output and the sound plays to its end.
    request_sound(SOUND_DIG);
    EXPECT_EQ(SDL_AUDIO_PLAYING, SDL_GetAudioStatus());
    EXPECT_TRUE(sound_busy());
    wait_sound();
    EXPECT_FALSE(mixer.sound_playing.load());

    // Closing a resting output frees the samples like closing an open one.
    rest_audio();
    close_audio();
    EXPECT_FALSE(audio_is_open());
    EXPECT_EQ(nullptr, mixer.samples[SOUND_DIG].data);
    // After a close, unlike after a rest, a request does not open the output again.
    request_sound(SOUND_DIG);
    EXPECT_EQ(SDL_AUDIO_STOPPED, SDL_GetAudioStatus());
}

TEST(Volume, StepsOfTenMapToDeviceLevelsAndStopAtTheLimits) {
    // Ten steps reach the maximum from whatever level the tests before left.
    for (int i = 0; i < 10; ++i) change_volume(+VOLUME_STEP);
    ASSERT_EQ(VOLUME_MAX, volume());

    change_volume(-VOLUME_STEP);
    EXPECT_EQ(90, volume());
    // Level 90 becomes 72 on the device and 10 becomes 8, eight tenths. The request carries it
    // twice, in the low and the high byte, once for each side.
    EXPECT_EQ(72 | 72 << 8, last_pcm_request());

    for (int i = 0; i < 9; ++i) change_volume(-VOLUME_STEP);
    EXPECT_EQ(0, volume());
    EXPECT_EQ(0, last_pcm_request());
    change_volume(+VOLUME_STEP);
    EXPECT_EQ(8 | 8 << 8, last_pcm_request());
    change_volume(-VOLUME_STEP);
    // A step down at 0 must change neither the level nor the request.
    const int at_zero = last_pcm_request();
    change_volume(-VOLUME_STEP);
    EXPECT_EQ(0, volume());
    EXPECT_EQ(at_zero, last_pcm_request());

    // Two steps more than the way from 0 to the maximum needs, to press against the upper limit.
    for (int i = 0; i < 12; ++i) change_volume(+VOLUME_STEP);
    EXPECT_EQ(VOLUME_MAX, volume());
    EXPECT_EQ(MIXER_FULL_LEVEL | MIXER_FULL_LEVEL << 8, last_pcm_request());
}

TEST(MixerDevice, AMissingDeviceIsQuietlyIgnored) {
    EXPECT_FALSE(open_mixer_device("/nonexistent/mixer"));
    // Takes the device level as it is, with no scaling from the volume, and the request is
    // remembered although no device is open.
    set_pcm_volume(40);
    EXPECT_EQ(40 | 40 << 8, last_pcm_request());
    close_mixer_device();
}

}  // namespace
