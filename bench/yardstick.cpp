// The yardstick for the window's figures: the least a program of this kind costs on this machine.
// A 540 x 960 GLFW window with an OpenGL ES 2.0 context through EGL and an OpenAL device open
// (silent), drawing one full-screen textured quad with alpha blending each frame, paced to 60
// frames a second as the game's window host paces itself, for --seconds S of clamped frame time.
// With QUONTERRA_REPORT_FIRST_FRAME set it prints the wall-clock time of its first frame on
// screen to stderr in the window host's format, so that scripts/bench compares the two.
#define GLFW_INCLUDE_NONE
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <AL/al.h>
#include <AL/alc.h>
#include <GLES2/gl2.h>
#include <GLFW/glfw3.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kWidth = 540;
constexpr int kHeight = 960;
constexpr int kFrameRate = 60;
// The most one frame may add to the run's elapsed time: a stall of 2 seconds counts as 0.1, so a
// hitch cannot use up the requested run.
constexpr double kMaxFrameSeconds = 0.1;

// The texture coordinates come from the clip-space position (-1 becomes 0, 1 becomes 1), so the
// vertex buffer carries positions only.
const char* const kVertexShader = R"(#version 100
attribute vec2 position;
varying vec2 uv;
void main() {
    uv = position * 0.5 + 0.5;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

const char* const kFragmentShader = R"(#version 100
precision mediump float;
uniform sampler2D image;
varying vec2 uv;
void main() {
    gl_FragColor = texture2D(image, uv);
}
)";

// Ends GLFW on each return from main after glfwInit has succeeded. It must be declared before the
// window: locals are destroyed in reverse order, and the window has to go before glfwTerminate
// runs.
struct GlfwSession {
    ~GlfwSession() { glfwTerminate(); }
};

struct WindowDeleter {
    void operator()(GLFWwindow* window) const { glfwDestroyWindow(window); }
};

// The OpenAL device and context, open for the program's life as the game's are.
class SoundDevice {
  public:
    // A failure is kept as null pointers rather than thrown; the caller has to ask open()
    // afterwards.
    SoundDevice() {
        device_ = alcOpenDevice(nullptr);
        if (device_) {
            context_ = alcCreateContext(device_, nullptr);
            if (context_) {
                alcMakeContextCurrent(context_);
            }
        }
    }
    // The order matters: a context must not be current when it is destroyed, and a device can be
    // closed only once its contexts are gone. The null checks cover a device that opened without
    // getting a context.
    ~SoundDevice() {
        alcMakeContextCurrent(nullptr);
        if (context_) {
            alcDestroyContext(context_);
        }
        if (device_) {
            alcCloseDevice(device_);
        }
    }
    // A copy would destroy the same context and close the same device a second time.
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;
    // A context is created only on an opened device, so this one test covers both.
    bool open() const { return context_ != nullptr; }

  private:
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
};

// Returns 0 when the source does not compile; GL never gives 0 to a real shader, so callers can
// test for it.
GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint linkProgram() {
    const GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vertex || !fragment) {
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // A binding takes effect only at the next link, so this has to come before glLinkProgram. It
    // lets main feed attribute 0 without looking it up.
    glBindAttribLocation(program, 0, "position");
    glLinkProgram(program);
    // Deleting an attached shader only marks it: GL frees it when the program that holds it is
    // deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

// A window-sized RGBA picture with partly transparent pixels, so that blending does real work.
GLuint makeTexture() {
    std::vector<unsigned char> pixels(static_cast<std::size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            // Rows are packed one after another, 4 bytes a pixel: x = 1, y = 2 starts at byte (2 *
            // 540 + 1) * 4 = 4324.
            unsigned char* pixel = &pixels[(static_cast<std::size_t>(y) * kWidth + x) * 4];
            pixel[0] = static_cast<unsigned char>(x * 255 / kWidth);
            pixel[1] = static_cast<unsigned char>(y * 255 / kHeight);
            pixel[2] = 160;
            // The remainder is 0 to 127, so alpha runs from 128 to 255: x = 5, y = 3 gives 5 ^ 3 =
            // 6 and an alpha of 134.
            pixel[3] = static_cast<unsigned char>(128 + (x ^ y) % 128);
        }
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // No mipmaps are uploaded, and the default minifying filter needs them. OpenGL ES 2.0 also
    // samples a texture whose sides are not powers of two, as 540 x 960, only with such a filter
    // and clamped edges; otherwise the quad would come out black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kWidth, kHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    return texture;
}

void reportFirstFrame() {
    if (std::getenv("QUONTERRA_REPORT_FIRST_FRAME")) {
        // The system clock counts from the epoch, so another process can subtract its own start
        // time from this figure; a steady clock's origin has no such meaning.
        const auto since = std::chrono::system_clock::now().time_since_epoch();
        std::fprintf(stderr, "first frame shown at %lld ns\n",
                     static_cast<long long>(
                         std::chrono::duration_cast<std::chrono::nanoseconds>(since).count()));
    }
}

// The seconds to run from the arguments (`--seconds S`, S greater than 0), or a negative number
// when the arguments are not understood.
double secondsFrom(int argc, char** argv) {
    if (argc != 3 || std::strcmp(argv[1], "--seconds") != 0) {
        return -1.0;
    }
    char* end = nullptr;
    const double seconds = std::strtod(argv[2], &end);
    // The whole argument must be a number, so "5s" is refused. The negated comparison also catches
    // NaN, and the upper bound catches infinity.
    if (end == argv[2] || *end != '\0' || !(seconds > 0.0) || seconds > 86400.0) {
        return -1.0;
    }
    return seconds;
}

}  // namespace

// Exits with 2 for bad arguments, 1 when the window, the sound or the shaders cannot be set up,
// and 0 after the run, also when the window is closed early.
int main(int argc, char** argv) {
    const double seconds = secondsFrom(argc, argv);
    if (seconds < 0.0) {
        std::fprintf(stderr, "usage: quonterra_yardstick --seconds S   (0 < S <= 86400)\n");
        return 2;
    }

    if (!glfwInit()) {
        const char* description = nullptr;
        glfwGetError(&description);
        std::fprintf(stderr, "yardstick: cannot open a window: %s\n",
                     description ? description : "unknown GLFW error");
        return 1;
    }
    GlfwSession session;
    // Hints affect only windows created later, and glfwInit resets them, so they belong between
    // the two calls.
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    std::unique_ptr<GLFWwindow, WindowDeleter> window(
        glfwCreateWindow(kWidth, kHeight, "Yardstick", nullptr, nullptr));
    if (!window) {
        std::fprintf(stderr, "yardstick: cannot create a window with OpenGL ES 2.0\n");
        return 1;
    }
    // Every GL call below needs this context current, and the swap interval applies to the current
    // context too.
    glfwMakeContextCurrent(window.get());
    glfwSwapInterval(1);
    SoundDevice sound;
    if (!sound.open()) {
        std::fprintf(stderr, "yardstick: no OpenAL device (try ALSOFT_DRIVERS=null)\n");
        return 1;
    }

    const GLuint program = linkProgram();
    if (!program) {
        std::fprintf(stderr, "yardstick: the shaders do not build\n");
        return 1;
    }
    const GLuint texture = makeTexture();
    // Corners in triangle-strip order: bottom left, bottom right, top left, top right; the two
    // triangles share the middle pair.
    const GLfloat quad[] = {-1.0f, -1.0f, 1.0f, -1.0f, -1.0f, 1.0f, 1.0f, 1.0f};
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    glUseProgram(program);
    // The sampler reads texture unit 0, the default active unit, where makeTexture left its
    // texture bound. The program must already be in use for the uniform to reach it.
    glUniform1i(glGetUniformLocation(program, "image"), 0);
    glEnableVertexAttribArray(0);
    // With a buffer bound, the null pointer means offset 0 into it; stride 0 means tightly packed
    // pairs.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the frame stays opaque: a source alpha of 0.5 over 1.0
    // gives 0.5 + 0.5 = 1.0, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    const auto framePeriod = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / kFrameRate));
    double elapsed = 0.0;
    Clock::time_point last = Clock::now();
    bool shown = false;
    while (!glfwWindowShouldClose(window.get()) && elapsed < seconds) {
        glfwPollEvents();
        const Clock::time_point frameStart = Clock::now();
        // Time is measured from start to start, so the sleep below counts as well; the first pass
        // adds next to nothing.
        elapsed +=
            std::min(std::chrono::duration<double>(frameStart - last).count(), kMaxFrameSeconds);
        last = frameStart;

        int pixelWidth = 0, pixelHeight = 0;
        // Asked each frame because the framebuffer can differ from 540 x 960 on a scaled monitor
        // or after a resize.
        glfwGetFramebufferSize(window.get(), &pixelWidth, &pixelHeight);
        glViewport(0, 0, pixelWidth, pixelHeight);
        glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glfwSwapBuffers(window.get());
        // True only on the first pass, and after the swap, so the time reported includes
        // presenting the frame.
        if (!std::exchange(shown, true)) {
            reportFirstFrame();
        }
        // The wait runs from the frame's start, so 4 ms of work leaves about 12.7 ms of sleep. A
        // late frame does not sleep, and the next period starts afresh without catching up.
        std::this_thread::sleep_until(frameStart + framePeriod);
    }

    // The GL objects are deleted while the context is still current; the window goes when main
    // returns.
    glDeleteBuffers(1, &buffer);
    glDeleteTextures(1, &texture);
    glDeleteProgram(program);
    return 0;
}
