/*
 * Draws lists of textured, coloured triangles with OpenGL ES 2, redrawing only the areas that
 * changed where the last picture is still available. render picks where that picture lives (the
 * window, an offscreen target, or nowhere), asks the damage tracker for the areas, lets drawList
 * group and issue the commands, and copies the target to the window if one is used. Texture
 * updates and removals are noted between frames and handed to the tracker by the next render.
 * Every call, the destructor included, needs the GL context to be current, and create must succeed
 * before anything else is used.
 */
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include <GLES2/gl2.h>

#include <engine/core/Log.hpp>
#include <platform/gles/GlesRenderBackend.hpp>

namespace engine {

namespace {

// These places are bound by linkProgram before linking, so both programs and the vertex setup
// agree on them without asking GL.
constexpr GLuint positionAttribute = 0;
constexpr GLuint uvAttribute = 1;
constexpr GLuint colourAttribute = 2;

// Positions arrive in clip space already. As w is 1, the depth uniform is the final z of the whole
// draw, between -1 (near) and 1 (far).
constexpr const char* vertexShaderSource = R"(#version 100
attribute vec2 position;
attribute vec2 uv;
attribute vec4 colour;
uniform float depth;
varying vec2 fragmentUv;
varying vec4 fragmentColour;
void main() {
    fragmentUv = uv;
    fragmentColour = colour;
    gl_Position = vec4(position, depth, 1.0);
}
)";

// A GL_ALPHA texture samples as black with an alpha, so alphaMask 1 swaps its colour for white and
// lets the vertex colour show. An alpha of 0.5 with opaque red vertices gives red at 0.5; with
// alphaMask 0 the texel's own colour is used.
constexpr const char* fragmentShaderSource = R"(#version 100
precision mediump float;
uniform sampler2D image;
uniform float alphaMask;
varying vec2 fragmentUv;
varying vec4 fragmentColour;
void main() {
    vec4 texel = texture2D(image, fragmentUv);
    gl_FragColor = vec4(mix(texel.rgb, vec3(1.0), alphaMask), texel.a) * fragmentColour;
}
)";

// Copies the kept picture to the window: position only, the texture spanning the surface.
constexpr const char* copyVertexShaderSource = R"(#version 100
attribute vec2 position;
varying vec2 fragmentUv;
void main() {
    fragmentUv = position * 0.5 + 0.5;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

constexpr const char* copyFragmentShaderSource = R"(#version 100
precision mediump float;
uniform sampler2D image;
varying vec2 fragmentUv;
void main() {
    gl_FragColor = texture2D(image, fragmentUv);
}
)";

// Filtering of the bound texture; every texture is clamped to its edges (no mipmaps).
void setSampling(GLint filter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // ES 2 samples a texture whose size is not a power of two only with clamped edges and a filter
    // without mipmaps; otherwise it reads as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GLuint compileShader(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length counts the closing zero and can be 0 when there is no log, so the
        // string is given at least one byte.
        std::string message(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(shader, length, nullptr, message.data());
        log::error("cannot compile a shader: " + message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// A program of the two shaders with the vertex attributes at their fixed places; 0 (and an error
// in the log) when it does not build.
GLuint linkProgram(const char* vertexSource, const char* fragmentSource) {
    const GLuint vertexShader = compileShader(GL_VERTEX_SHADER, vertexSource);
    const GLuint fragmentShader = compileShader(GL_FRAGMENT_SHADER, fragmentSource);
    if (vertexShader == 0 || fragmentShader == 0) {
        // GL ignores the name 0 here, so the shader that did compile is freed without asking which
        // one failed.
        glDeleteShader(vertexShader);
        glDeleteShader(fragmentShader);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertexShader);
    glAttachShader(program, fragmentShader);
    // Bindings take effect only at the next link, so they come before it. The copy shader has no
    // uv or colour; binding a name a shader lacks is allowed.
    glBindAttribLocation(program, positionAttribute, "position");
    glBindAttribLocation(program, uvAttribute, "uv");
    glBindAttribLocation(program, colourAttribute, "colour");
    glLinkProgram(program);
    // An attached shader is only marked for deletion and lives on until its program goes, so
    // nothing has to be kept for later.
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
        std::string message(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program, length, nullptr, message.data());
        log::error("cannot link a shader program: " + message);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

}  // namespace

// The traits are stored before init because init reads windowKeepsPixels_ to decide on the
// warm-up. When init fails, the backend is destroyed here, which frees the objects already made,
// and the caller gets null.
std::unique_ptr<GlesRenderBackend> GlesRenderBackend::create(GlesContextTraits traits) {
    std::unique_ptr<GlesRenderBackend> backend(new GlesRenderBackend());
    backend->windowKeepsPixels_ = traits.windowKeepsPixels;
    backend->newTexturesZeroed_ = traits.newTexturesZeroed;
    if (!backend->init()) {
        return nullptr;
    }
    return backend;
}

bool GlesRenderBackend::init() {
    program_ = linkProgram(vertexShaderSource, fragmentShaderSource);
    copyProgram_ = linkProgram(copyVertexShaderSource, copyFragmentShaderSource);
    if (program_ == 0 || copyProgram_ == 0) {
        return false;
    }
    samplerLocation_ = glGetUniformLocation(program_, "image");
    alphaMaskLocation_ = glGetUniformLocation(program_, "alphaMask");
    depthLocation_ = glGetUniformLocation(program_, "depth");
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &maxRenderbufferSize_);
    // Read while the window's framebuffer is expected to be bound, since GL_DEPTH_BITS describes
    // the bound one. It decides whether drawList may use depth when it draws straight to the
    // window.
    GLint windowDepthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &windowDepthBits);
    windowHasDepth_ = windowDepthBits > 0;
    glGenBuffers(1, &buffer_);

    copySamplerLocation_ = glGetUniformLocation(copyProgram_, "image");
    // The surface as a strip; the target's texture has its first row at the bottom, as the
    // framebuffer does.
    const float surface[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
    glGenBuffers(1, &presentBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, presentBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(surface), surface, GL_STATIC_DRAW);

    // Stands in for a texture that is not found: sampling white leaves the vertex colour
    // unchanged, so untextured draws need no program of their own.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    setSampling(GL_NEAREST);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    if (!windowKeepsPixels_) {
        warmUpCopy();
    }
    // GL keeps errors until they are asked for, so this one check covers the buffer, texture and
    // warm-up calls above.
    return glGetError() == GL_NO_ERROR;
}

// Software drivers build machine code for each combination of state and texture kind the first
// time it is drawn. A copy of a small texture of the target's kind (RGBA, nearest, not a power
// of two in size) into one pixel of the window does that for the copy now, outside the frames.
void GlesRenderBackend::warmUpCopy() {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    setSampling(GL_NEAREST);
    // The texels are left undefined, as only the act of drawing matters; the frames later paint
    // over the pixel.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 3, 3, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glViewport(0, 0, 1, 1);
    glDisable(GL_BLEND);
    glUseProgram(copyProgram_);
    glUniform1i(copySamplerLocation_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, presentBuffer_);
    glEnableVertexAttribArray(positionAttribute);
    glVertexAttribPointer(positionAttribute, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(positionAttribute);
    // Waits until the draw has really run; otherwise the driver could put the work off into the
    // first frame.
    glFinish();
    glDeleteTextures(1, &texture);
}

// Deleting the name 0 does nothing, so this also serves a backend whose init stopped halfway.
GlesRenderBackend::~GlesRenderBackend() {
    deleteTarget();
    for (const auto& [id, texture] : textures_) {
        glDeleteTextures(1, &texture.name);
    }
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &buffer_);
    glDeleteBuffers(1, &presentBuffer_);
    glDeleteProgram(program_);
    glDeleteProgram(copyProgram_);
}

namespace {

// ES 2 wants the internal format and the format of the pixels to be the same, so createTexture
// uses this result for both.
GLenum glFormat(PixelFormat format) {
    return format == PixelFormat::Alpha8 ? GL_ALPHA : GL_RGBA;
}

// Clears the bound texture to transparent a band of rows at a time: a texture made without
// pixels would otherwise need a whole picture of zeros beside the driver's own storage.
void clearTexture(int width, int height, PixelFormat format) {
    constexpr std::size_t bandBytes = 64 * 1024;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * bytesPerPixel(format);
    // At least one row goes up at a time, even if a row is larger than the band. At 1024 RGBA
    // pixels a row is 4096 bytes, so a band holds 16 rows; a texture 40 rows high takes uploads of
    // 16, 16 and 8. The width must be above 0, which createTexture has checked.
    const int rows = std::clamp(static_cast<int>(bandBytes / rowBytes), 1, height);
    const std::vector<std::uint8_t> zeros(rowBytes * static_cast<std::size_t>(rows), 0);
    for (int y = 0; y < height; y += rows) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y, width, std::min(rows, height - y), glFormat(format),
                        GL_UNSIGNED_BYTE, zeros.data());
    }
}

}  // namespace

// Returns 0 for a size out of range, otherwise an id from a counter that is separate from the GL
// name. Ids are not handed out again after destroyTexture, whereas GL may reuse names. With null
// pixels the texture starts out transparent.
TextureId GlesRenderBackend::createTexture(int width, int height, const std::uint8_t* pixels,
                                           bool smooth, PixelFormat format) {
    if (width <= 0 || height <= 0 || width > maxTextureSize_ || height > maxTextureSize_) {
        log::error("cannot create a texture of " + std::to_string(width) + " x " +
                   std::to_string(height) + " pixels");
        return 0;
    }
    Texture texture{0, width, height, format};
    glGenTextures(1, &texture.name);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    setSampling(filter);
    // Rows are packed without padding. Under GL's default alignment of 4, a row of 5 alpha pixels
    // would be read as 8 bytes and the picture would slant. clearTexture relies on this setting
    // too.
    glPixelStorei(GL_UNPACK_ALIGNMENT, bytesPerPixel(format));
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(glFormat(format)), width, height, 0,
                 glFormat(format), GL_UNSIGNED_BYTE, pixels);
    // GL leaves the contents undefined when no pixels are given, so they are cleared unless the
    // context is known to hand out zeroed textures.
    if (!pixels && !newTexturesZeroed_) {
        clearTexture(width, height, format);
    }
    const TextureId id = nextId_++;
    textures_.emplace(id, texture);
    return id;
}

// A rectangle that does not fit is ignored whole, not cut: in a texture 64 wide, x 60 with width 8
// reaches 68 and changes nothing. The same goes for an unknown id or null pixels. The pixels hold
// just the rectangle, its rows packed tightly.
void GlesRenderBackend::updateTexture(TextureId texture, int x, int y, int width, int height,
                                      const std::uint8_t* pixels) {
    const auto it = textures_.find(texture);
    if (it == textures_.end() || !pixels || width <= 0 || height <= 0 || x < 0 || y < 0 ||
        x + width > it->second.width || y + height > it->second.height) {
        return;
    }
    const PixelFormat format = it->second.format;
    glBindTexture(GL_TEXTURE_2D, it->second.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, bytesPerPixel(format));
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, glFormat(format), GL_UNSIGNED_BYTE,
                    pixels);
    noteChanged(texture);
}

void GlesRenderBackend::destroyTexture(TextureId texture) {
    const auto it = textures_.find(texture);
    if (it == textures_.end()) {
        return;
    }
    glDeleteTextures(1, &it->second.name);
    textures_.erase(it);
    // Commands that still name this id now draw with the white texture, so their part of the
    // picture changes as well.
    noteChanged(texture);
}

// Keeps each id once, however often it is updated between frames. The list is searched from the
// start, which suits a short one; render empties it.
void GlesRenderBackend::noteChanged(TextureId texture) {
    if (std::find(changedTextures_.begin(), changedTextures_.end(), texture) ==
        changedTextures_.end()) {
        changedTextures_.push_back(texture);
    }
}

// The pointer leads into textures_ and holds only until that texture is destroyed.
const GlesRenderBackend::Texture* GlesRenderBackend::find(TextureId texture) const {
    const auto it = textures_.find(texture);
    return it == textures_.end() ? nullptr : &it->second;
}

void GlesRenderBackend::deleteTarget() {
    glDeleteFramebuffers(1, &target_.framebuffer);
    glDeleteRenderbuffers(1, &target_.depth);
    glDeleteTextures(1, &target_.colour);
    // Zeroed names and sizes tell resizeTarget and readPixels that there is no target, and make a
    // second call harmless.
    target_ = {};
}

// Makes the target fit the given size and returns whether it can be used. A target of the right
// size is kept with its picture; any other is dropped and made anew.
bool GlesRenderBackend::resizeTarget(int width, int height) {
    if (target_.framebuffer != 0 && target_.width == width && target_.height == height) {
        return true;
    }
    deleteTarget();
    // The old picture goes with the old target, so the tracker must not count on any of its
    // pixels.
    damage_.forget();
    // One failure is final for this backend: without the flag, each frame would try again and log
    // the warning again.
    if (targetFailed_) {
        return false;
    }
    bool made = width <= maxTextureSize_ && height <= maxTextureSize_ &&
                width <= maxRenderbufferSize_ && height <= maxRenderbufferSize_;
    if (made) {
        glGenTextures(1, &target_.colour);
        glBindTexture(GL_TEXTURE_2D, target_.colour);
        setSampling(GL_NEAREST);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     nullptr);
        glGenRenderbuffers(1, &target_.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target_.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, width, height);
        glGenFramebuffers(1, &target_.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target_.colour,
                               0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER,
                                  target_.depth);
        // Drivers may turn down a combination of attachments, and only this check tells. The
        // window's framebuffer is bound again whatever the result, since later code expects it.
        made = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    if (!made) {
        // Drawing every frame whole is slower but shows the same picture.
        log::warning("cannot make a framebuffer of " + std::to_string(width) + " x " +
                     std::to_string(height) + " pixels; every frame is drawn whole");
        targetFailed_ = true;
        deleteTarget();
        return false;
    }
    target_.width = width;
    target_.height = height;
    return true;
}

// Returns true when something was drawn, and false when the size is empty or no area changed; in
// the latter case the window is not touched, so there is nothing new to show.
bool GlesRenderBackend::render(const DrawList& list) {
    // Stored before the size check, so that after a list without a size readPixels refuses instead
    // of reading by an older one.
    lastWidth_ = list.pixelWidth;
    lastHeight_ = list.pixelHeight;
    if (list.pixelWidth <= 0 || list.pixelHeight <= 0) {
        return false;
    }
    // The picture is kept in the window itself, in the target, or nowhere (every frame whole).
    const bool target = !windowKeepsPixels_ && resizeTarget(list.pixelWidth, list.pixelHeight);
    // Without a kept picture the one area is the whole surface, and the tracker is not asked.
    const ClipRect whole{0, 0, list.pixelWidth, list.pixelHeight};
    std::span<const ClipRect> areas(&whole, 1);
    if (windowKeepsPixels_ || target) {
        areas = damage_.update(list, changedTextures_).rects();
    }
    // Cleared even when the tracker was not asked, or the list would go on growing on the path
    // that draws whole frames.
    changedTextures_.clear();
    if (areas.empty()) {
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, target ? target_.framebuffer : 0);
    glViewport(0, 0, list.pixelWidth, list.pixelHeight);
    drawList(list, areas, target || windowHasDepth_);
    if (target) {
        present();
    }
    return true;
}

void GlesRenderBackend::forgetPicture() {
    damage_.forget();
}

// Fills draws_ with the runs to draw and returns whether any is opaque. Each entry points at the
// first command of its run, which speaks for the rest, so draws_ may be used only while the list
// lives and is unchanged.
bool GlesRenderBackend::groupDraws(const DrawList& list) {
    draws_.clear();
    bool opaque = false;
    const std::size_t vertexCount = list.vertices.size();
    const std::size_t commandCount = list.commands.size();
    for (std::size_t i = 0; i < commandCount;) {
        const DrawCommand& command = list.commands[i];
        std::size_t first = command.firstVertex;
        std::size_t count = command.vertexCount;
        // Neighbouring commands with the same texture, clip and opacity and adjoining vertices
        // draw as one.
        for (++i; i < commandCount; ++i) {
            const DrawCommand& next = list.commands[i];
            if (next.texture != command.texture || next.clip != command.clip ||
                next.opaque != command.opaque || next.firstVertex != first + count) {
                break;
            }
            // Commands at vertices 0 to 5 and 6 to 11 become one draw of 12. A gap or a step back
            // in the vertices ends the run, as one draw call covers a single unbroken range.
            count += next.vertexCount;
        }
        // Drops a run that is empty or reaches past the vertices. Comparing with what is left
        // avoids a sum that could overflow: of 10 vertices, a run from 6 leaves room for 4, so 6
        // more are refused.
        if (count == 0 || first > vertexCount || count > vertexCount - first) {
            continue;
        }
        ClipRect bounds =
            pixelBounds({&list.vertices[first], count}, list.pixelWidth, list.pixelHeight);
        if (command.clip) {
            bounds = bounds.intersect(*command.clip);
        }
        draws_.push_back({static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(count),
                          &command, bounds});
        opaque = opaque || command.opaque;
    }
    return opaque;
}

void GlesRenderBackend::drawList(const DrawList& list, std::span<const ClipRect> areas,
                                 bool depthBuffer) {
    // A 16-bit depth buffer tells apart this many draws; longer lists draw in order, blended.
    constexpr std::size_t maxDepthDraws = 16384;
    // groupDraws comes first because the other tests need its result and the size of draws_. With
    // no opaque draw a depth buffer would hide nothing, so it is left out.
    const bool depth = groupDraws(list) && depthBuffer && draws_.size() <= maxDepthDraws;

    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(list.clear.r, list.clear.g, list.clear.b, list.clear.a);
    // glClear obeys the depth mask, so writing must be on or the depth clear would do nothing.
    glDepthMask(GL_TRUE);
    if (draws_.empty()) {
        for (const ClipRect& area : areas) {
            glScissor(area.x, area.y, area.width, area.height);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
        return;
    }

    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    if (list.vertices.size() > bufferVertices_) {
        // Storage at least doubles when it has to grow, so slowly growing lists do not reallocate
        // every frame: going from 1000 to 1001 vertices reserves 2000. It never shrinks.
        bufferVertices_ = std::max(list.vertices.size(), bufferVertices_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferVertices_ * sizeof(Vertex)),
                     nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex)),
                    list.vertices.data());

    glUseProgram(program_);
    glUniform1i(samplerLocation_, 0);
    // Mirrors the uniform set on the next line, so that issue sets it only when the kind of
    // texture changes. The two must start out equal.
    bool alphaMask = false;
    glUniform1f(alphaMaskLocation_, 0.0f);
    glUniform1f(depthLocation_, 0.0f);
    glActiveTexture(GL_TEXTURE0);
    glEnableVertexAttribArray(positionAttribute);
    glEnableVertexAttribArray(uvAttribute);
    glEnableVertexAttribArray(colourAttribute);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glVertexAttribPointer(positionAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(uvAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(colourAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, rgba)));
    // Straight alpha for colour; alpha accumulates as coverage so an opaque clear stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    // Each damaged area is drawn on its own: the scissor is the area, cut further by each
    // clipped command, and draws that do not reach into it are left out.
    const std::size_t drawCount = draws_.size();
    ClipRect scissor;
    auto issue = [&](std::size_t index, const ClipRect& area) {
        const Draw& draw = draws_[index];
        // The bounds are only a quick test for leaving a draw out; the exact cut is made by the
        // scissor below.
        const ClipRect cut = draw.bounds.intersect(area);
        if (cut.width <= 0 || cut.height <= 0) {
            return;
        }
        const ClipRect clip = draw.command->clip ? draw.command->clip->intersect(area) : area;
        // Remembers what GL was last given, to spare calls when neighbouring draws share a clip.
        // Whoever calls glScissor must update it too, as the loop over the areas does.
        if (clip != scissor) {
            glScissor(clip.x, clip.y, clip.width, clip.height);
            scissor = clip;
        }
        const Texture* texture = find(draw.command->texture);
        glBindTexture(GL_TEXTURE_2D, texture ? texture->name : white_);
        if (const bool mask = texture && texture->format == PixelFormat::Alpha8;
            mask != alphaMask) {
            glUniform1f(alphaMaskLocation_, mask ? 1.0f : 0.0f);
            alphaMask = mask;
        }
        if (depth) {
            // From near 1 for the first draw (the farthest) to near -1 for the last.
            glUniform1f(depthLocation_, 1.0f - 2.0f * static_cast<float>(index + 1) /
                                                   static_cast<float>(drawCount + 1));
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(draw.first),
                     static_cast<GLsizei>(draw.count));
    };

    for (const ClipRect& area : areas) {
        glScissor(area.x, area.y, area.width, area.height);
        scissor = area;
        glDepthMask(GL_TRUE);
        // The scissor limits the clear to this area, so the kept pixels around it survive.
        glClear(depth ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_COLOR_BUFFER_BIT);
        if (depth) {
            glEnable(GL_DEPTH_TEST);
            // Triangles within one draw share a depth. Accepting equal values lets a later one
            // cover an earlier one, as it would without a depth buffer.
            glDepthFunc(GL_LEQUAL);
            glDisable(GL_BLEND);
            // Opaque draws go from nearest to farthest, so pixels already covered fail the depth
            // test and are not shaded again. The index is unsigned, hence the test before the
            // decrement.
            for (std::size_t i = drawCount; i-- > 0;) {
                if (draws_[i].command->opaque) {
                    issue(i, area);
                }
            }
            // Blended draws are still tested against the opaque ones, but must not write depth;
            // what lies under them is already in the picture.
            glDepthMask(GL_FALSE);
        }
        glEnable(GL_BLEND);
        // The rest goes from back to front, as blending needs what lies beneath to be there first.
        // Without depth, this pass takes the opaque draws too, in list order.
        for (std::size_t i = 0; i < drawCount; ++i) {
            if (!depth || !draws_[i].command->opaque) {
                issue(i, area);
            }
        }
        glDisable(GL_DEPTH_TEST);
    }

    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisableVertexAttribArray(positionAttribute);
    glDisableVertexAttribArray(uvAttribute);
    glDisableVertexAttribArray(colourAttribute);
}

// Copies the whole target even if only a small area was redrawn, because this path is for windows
// that do not keep their pixels.
void GlesRenderBackend::present() {
    // Leaving the target's framebuffer first matters: sampling a texture while drawing into it is
    // undefined in GL.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, target_.width, target_.height);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(copyProgram_);
    glUniform1i(copySamplerLocation_, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, target_.colour);
    glBindBuffer(GL_ARRAY_BUFFER, presentBuffer_);
    glEnableVertexAttribArray(positionAttribute);
    glVertexAttribPointer(positionAttribute, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    glDisableVertexAttribArray(positionAttribute);
}

// Reads back the last picture at the size last given to render. Returns false, with the output
// untouched, when there is no such size or GL reports an error.
bool GlesRenderBackend::readPixels(Image& out) {
    if (lastWidth_ <= 0 || lastHeight_ <= 0) {
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(lastWidth_) * 4;
    readRows_.resize(rowBytes * lastHeight_);
    // Discards older errors, so that the check after the read speaks of the read alone. The limit
    // keeps a context that goes on reporting errors from looping for ever.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // The target is preferred if it matches the last size, since it still holds the picture after
    // the window's pixels may be gone. Otherwise the read takes the window, which render leaves
    // bound.
    const bool kept =
        target_.framebuffer != 0 && target_.width == lastWidth_ && target_.height == lastHeight_;
    if (kept) {
        glBindFramebuffer(GL_FRAMEBUFFER, target_.framebuffer);
    }
    glReadPixels(0, 0, lastWidth_, lastHeight_, GL_RGBA, GL_UNSIGNED_BYTE, readRows_.data());
    if (kept) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    if (glGetError() != GL_NO_ERROR) {
        return false;
    }
    // GL rows start at the bottom; Image rows start at the top.
    out.width = lastWidth_;
    out.height = lastHeight_;
    out.rgba.resize(readRows_.size());
    // With 3 rows, GL's row 0 goes to row 2, row 1 stays in place and row 2 goes to row 0.
    for (int row = 0; row < lastHeight_; ++row) {
        const auto from = readRows_.begin() + static_cast<std::ptrdiff_t>(row * rowBytes);
        std::copy(
            from, from + static_cast<std::ptrdiff_t>(rowBytes),
            out.rgba.begin() + static_cast<std::ptrdiff_t>((lastHeight_ - 1 - row) * rowBytes));
    }
    return true;
}

}  // namespace engine
