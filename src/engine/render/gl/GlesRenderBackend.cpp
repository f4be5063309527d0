/*
 * Uploads pictures as GL textures, draws lists of coloured, textured triangles and reads the
 * result back. create() hands out a backend only after init() has built the shader program, the
 * vertex buffer and a white pixel, which render() relies on. Textures live in a map from ids to GL
 * names and formats, looked up for each run of commands drawn. render() also notes the size of its
 * list, and readPixels() reads back that size, so it refuses before the first render.
 */
#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>

#include <GLES2/gl2.h>

#include <engine/core/Log.hpp>
#include <engine/render/gl/GlesRenderBackend.hpp>

namespace engine {

namespace {

constexpr GLuint positionAttribute = 0;
constexpr GLuint uvAttribute = 1;
constexpr GLuint colourAttribute = 2;

// Positions reach gl_Position untransformed, so the vertices must already be in clip space: -1 to
// 1 on both axes, with (-1, -1) at the bottom left of the viewport.
constexpr const char* vertexShaderSource = R"(#version 100
attribute vec2 position;
attribute vec2 uv;
attribute vec4 colour;
varying vec2 fragmentUv;
varying vec4 fragmentColour;
void main() {
    fragmentUv = uv;
    fragmentColour = colour;
    gl_Position = vec4(position, 0.0, 1.0);
}
)";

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

GLuint compileShader(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::string message(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetShaderInfoLog(shader, length, nullptr, message.data());
        log::error("cannot compile a shader: " + message);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

std::unique_ptr<GlesRenderBackend> GlesRenderBackend::create() {
    std::unique_ptr<GlesRenderBackend> backend(new GlesRenderBackend());
    // On failure the destructor releases what init() had already made; GL ignores the name 0 of
    // whatever it had not reached.
    if (!backend->init()) {
        return nullptr;
    }
    return backend;
}

bool GlesRenderBackend::init() {
    const GLuint vertexShader = compileShader(GL_VERTEX_SHADER, vertexShaderSource);
    const GLuint fragmentShader = compileShader(GL_FRAGMENT_SHADER, fragmentShaderSource);
    // Both shaders are compiled before this test, so one run logs the errors of both. Deleting
    // shader 0 does nothing, so the failed one needs no case of its own.
    if (vertexShader == 0 || fragmentShader == 0) {
        glDeleteShader(vertexShader);
        glDeleteShader(fragmentShader);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertexShader);
    glAttachShader(program_, fragmentShader);
    // Attribute locations take effect at the next link, so these calls must come before
    // glLinkProgram.
    glBindAttribLocation(program_, positionAttribute, "position");
    glBindAttribLocation(program_, uvAttribute, "uv");
    glBindAttribLocation(program_, colourAttribute, "colour");
    glLinkProgram(program_);
    glDeleteShader(vertexShader);
    glDeleteShader(fragmentShader);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        GLint length = 0;
        glGetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::string message(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
        glGetProgramInfoLog(program_, length, nullptr, message.data());
        log::error("cannot link the shader program: " + message);
        return false;
    }
    samplerLocation_ = glGetUniformLocation(program_, "image");
    alphaMaskLocation_ = glGetUniformLocation(program_, "alphaMask");
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize_);
    glGenBuffers(1, &buffer_);

    // Commands without a texture sample this pixel: white times the vertex colour is the vertex
    // colour, so no second program is needed. The filters are set because GL's default minifying
    // filter expects mipmaps, without which the texture would sample as black.
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    return glGetError() == GL_NO_ERROR;
}

GlesRenderBackend::~GlesRenderBackend() {
    for (const auto& [id, texture] : textures_) {
        glDeleteTextures(1, &texture.name);
    }
    glDeleteTextures(1, &white_);
    glDeleteBuffers(1, &buffer_);
    glDeleteProgram(program_);
}

namespace {

GLenum glFormat(PixelFormat format) {
    return format == PixelFormat::Alpha8 ? GL_ALPHA : GL_RGBA;
}

}  // namespace

TextureId GlesRenderBackend::createTexture(int width, int height, const std::uint8_t* pixels,
                                           bool smooth, PixelFormat format) {
    if (width <= 0 || height <= 0 || width > maxTextureSize_ || height > maxTextureSize_) {
        log::error("cannot create a texture of " + std::to_string(width) + " x " +
                   std::to_string(height) + " pixels");
        return 0;
    }
    // Declared outside the branch because `pixels` points into it until the upload is done. Zeros
    // are uploaded because GL leaves the contents undefined when it is given no pixels.
    std::vector<std::uint8_t> transparent;
    if (!pixels) {
        transparent.assign(static_cast<std::size_t>(width) * height * bytesPerPixel(format), 0);
        pixels = transparent.data();
    }
    Texture texture{0, width, height, format};
    glGenTextures(1, &texture.name);
    glBindTexture(GL_TEXTURE_2D, texture.name);
    const GLint filter = smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // GL takes each row to start at a multiple of this many bytes, 4 by default. A GL_ALPHA row of
    // 3 pixels is 3 bytes long, so with 4 GL would skip a byte after each row and slant the
    // picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, bytesPerPixel(format));
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(glFormat(format)), width, height, 0,
                 glFormat(format), GL_UNSIGNED_BYTE, pixels);
    // Ids count up and are not reused after destroyTexture(), so a stale id finds nothing rather
    // than a newer texture. They start at 1, which leaves 0 free to mean failure.
    const TextureId id = nextId_++;
    textures_.emplace(id, texture);
    return id;
}

void GlesRenderBackend::updateTexture(TextureId texture, int x, int y, int width, int height,
                                      const std::uint8_t* pixels) {
    const auto it = textures_.find(texture);
    // A rectangle that does not fit is dropped whole, not clipped: GL would refuse it and leave an
    // error for a later glGetError() to find.
    if (it == textures_.end() || !pixels || width <= 0 || height <= 0 || x < 0 || y < 0 ||
        x + width > it->second.width || y + height > it->second.height) {
        return;
    }
    const PixelFormat format = it->second.format;
    glBindTexture(GL_TEXTURE_2D, it->second.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, bytesPerPixel(format));
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, glFormat(format), GL_UNSIGNED_BYTE,
                    pixels);
}

void GlesRenderBackend::destroyTexture(TextureId texture) {
    const auto it = textures_.find(texture);
    if (it == textures_.end()) {
        return;
    }
    glDeleteTextures(1, &it->second.name);
    textures_.erase(it);
}

const GlesRenderBackend::Texture* GlesRenderBackend::find(TextureId texture) const {
    const auto it = textures_.find(texture);
    return it == textures_.end() ? nullptr : &it->second;
}

void GlesRenderBackend::render(const DrawList& list) {
    // Noted before the early return, so that after a list without area readPixels() refuses
    // instead of using an older size.
    lastWidth_ = list.pixelWidth;
    lastHeight_ = list.pixelHeight;
    if (list.pixelWidth <= 0 || list.pixelHeight <= 0) {
        return;
    }
    glViewport(0, 0, list.pixelWidth, list.pixelHeight);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // glClear obeys the scissor test, so a test left on by other GL code would keep part of the
    // old picture.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(list.clear.r, list.clear.g, list.clear.b, list.clear.a);
    glClear(GL_COLOR_BUFFER_BIT);
    if (list.vertices.empty() || list.commands.empty()) {
        return;
    }

    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Growing at least twofold keeps reallocations rare: at capacity 100, a list of 120 vertices
    // makes it 200 and one of 500 makes it 500. Passing no data only reserves the space; the whole
    // list is uploaded right after, so the old contents may go.
    if (list.vertices.size() > bufferVertices_) {
        bufferVertices_ = std::max(list.vertices.size(), bufferVertices_ * 2);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bufferVertices_ * sizeof(Vertex)),
                     nullptr, GL_DYNAMIC_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0,
                    static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex)),
                    list.vertices.data());

    glUseProgram(program_);
    glUniform1i(samplerLocation_, 0);
    // Uniform values stay in the program between calls, so the uniform is set here to match this
    // local copy; the loop then sets it only when the two differ.
    bool alphaMask = false;
    glUniform1f(alphaMaskLocation_, 0.0f);
    glActiveTexture(GL_TEXTURE0);
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(positionAttribute);
    glEnableVertexAttribArray(uvAttribute);
    glEnableVertexAttribArray(colourAttribute);
    // Each pointer captures the buffer bound at this moment, so buffer_ must still be bound here.
    glVertexAttribPointer(positionAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glVertexAttribPointer(uvAttribute, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glVertexAttribPointer(colourAttribute, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, rgba)));
    glEnable(GL_BLEND);
    // Straight alpha for colour; alpha accumulates as coverage so an opaque clear stays opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    const std::size_t vertexCount = list.vertices.size();
    const std::size_t commandCount = list.commands.size();
    // The scissor test is switched only where the clip changes: unclipped lists never touch it.
    std::optional<ClipRect> scissor;
    // No increment here: the inner loop leaves i at the first command of the next run. With one
    // texture and one clip, the ranges 0+6, 6+6 and 18+6 draw as 0+12 and 18+6.
    for (std::size_t i = 0; i < commandCount;) {
        const DrawCommand& command = list.commands[i];
        std::size_t first = command.firstVertex;
        std::size_t count = command.vertexCount;
        // Neighbouring commands with the same texture, the same clip and adjoining vertices draw
        // as one.
        for (++i; i < commandCount; ++i) {
            const DrawCommand& next = list.commands[i];
            if (next.texture != command.texture || next.clip != command.clip ||
                next.firstVertex != first + count) {
                break;
            }
            count += next.vertexCount;
        }
        // Written as a subtraction so that a huge count cannot overflow first + count; the test
        // before it keeps the subtraction from wrapping below zero. With 12 vertices, first 6 and
        // count 9, 9 > 6 skips the draw.
        if (count == 0 || first > vertexCount || count > vertexCount - first) {
            continue;
        }
        if (command.clip != scissor) {
            if (!command.clip) {
                glDisable(GL_SCISSOR_TEST);
            } else {
                if (!scissor) {
                    glEnable(GL_SCISSOR_TEST);
                }
                // The clip goes to GL unchanged, so its x and y count from the bottom left corner.
                // A negative size would be a GL error that leaves the previous scissor in force; 0
                // clips everything away.
                glScissor(command.clip->x, command.clip->y, std::max(command.clip->width, 0),
                          std::max(command.clip->height, 0));
            }
            scissor = command.clip;
        }
        const Texture* texture = find(command.texture);
        glBindTexture(GL_TEXTURE_2D, texture ? texture->name : white_);
        if (const bool mask = texture && texture->format == PixelFormat::Alpha8;
            mask != alphaMask) {
            glUniform1f(alphaMaskLocation_, mask ? 1.0f : 0.0f);
            alphaMask = mask;
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(first), static_cast<GLsizei>(count));
    }

    if (scissor) {
        glDisable(GL_SCISSOR_TEST);
    }
    // Enabled arrays are state of the context and would otherwise apply to whatever else draws in
    // it.
    glDisableVertexAttribArray(positionAttribute);
    glDisableVertexAttribArray(uvAttribute);
    glDisableVertexAttribArray(colourAttribute);
}

bool GlesRenderBackend::readPixels(Image& out) {
    if (lastWidth_ <= 0 || lastHeight_ <= 0) {
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(lastWidth_) * 4;
    readRows_.resize(rowBytes * lastHeight_);
    // Clears errors left by earlier calls, so that the check after glReadPixels sees only its own.
    // The bound of 8 keeps a context that goes on reporting errors from hanging the loop.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, lastWidth_, lastHeight_, GL_RGBA, GL_UNSIGNED_BYTE, readRows_.data());
    if (glGetError() != GL_NO_ERROR) {
        return false;
    }
    // GL rows start at the bottom; Image rows start at the top.
    out.width = lastWidth_;
    out.height = lastHeight_;
    out.rgba.resize(readRows_.size());
    // With 3 rows, row 0 lands in row 2, row 1 stays and row 2 lands in row 0.
    for (int row = 0; row < lastHeight_; ++row) {
        const auto from = readRows_.begin() + static_cast<std::ptrdiff_t>(row * rowBytes);
        std::copy(
            from, from + static_cast<std::ptrdiff_t>(rowBytes),
            out.rgba.begin() + static_cast<std::ptrdiff_t>((lastHeight_ - 1 - row) * rowBytes));
    }
    return true;
}

}  // namespace engine
