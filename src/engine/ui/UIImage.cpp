#include <algorithm>
#include <cmath>
#include <numbers>

#include <engine/core/GameObject.hpp>
#include <engine/ui/UIImage.hpp>

namespace engine {

namespace {

// Where a ray from the centre of a rectangle with half extents `half` leaves it, for an angle
// measured clockwise from straight up.
glm::vec2 edgePoint(glm::vec2 half, float angle) {
    const glm::vec2 direction{std::sin(angle), std::cos(angle)};
    const float ax = std::abs(direction.x), ay = std::abs(direction.y);
    const float reach = ax * half.y > ay * half.x ? half.x / ax : half.y / ay;
    return direction * reach;
}

}  // namespace

void UIImage::emit(DrawEmitter& out) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    if (amount >= 1.0f) {
        SpriteRenderer::emit(out);
        return;
    }
    if (!sprite || amount <= 0.0f) {
        return;
    }
    const Color tint = color.withAlpha(color.a * groupAlpha());
    if (tint.a <= 0.0f) {
        return;
    }
    if (fillMethod == FillMethod::Radial) {
        emitRadial(out, amount, tint.packed());
        return;
    }
    const glm::mat4& toSpace = out.model();
    const glm::vec2 min = -sprite->pivot * sprite->size;
    const glm::vec2 max{min.x + amount * sprite->size.x, min.y + sprite->size.y};
    const glm::vec2 local[4] = {{min.x, min.y}, {max.x, min.y}, {max.x, max.y}, {min.x, max.y}};
    glm::vec2 corners[4];
    for (int i = 0; i < 4; ++i) {
        corners[i] = glm::vec2(toSpace * glm::vec4(local[i], 0.0f, 1.0f));
    }
    glm::vec4 uv = sprite->uv;
    uv.z = uv.x + amount * (uv.z - uv.x);
    out.quad(sprite->texture, corners, uv, tint.packed());
}

// The swept part is a fan around the centre through the points where the sweep meets the
// outline: the top centre, each corner passed, and the point the sweep has reached.
void UIImage::emitRadial(DrawEmitter& out, float amount, std::uint32_t rgba) const {
    const glm::vec2 half = 0.5f * sprite->size;
    if (half.x <= 0.0f || half.y <= 0.0f) {
        return;
    }
    constexpr float turn = 2.0f * std::numbers::pi_v<float>;
    const float end = amount * turn;
    const float toCorner = std::atan2(half.x, half.y);
    const float cornerAngles[4] = {toCorner, 0.5f * turn - toCorner, 0.5f * turn + toCorner,
                                   turn - toCorner};
    const glm::vec2 corners[4] = {
        {half.x, half.y}, {half.x, -half.y}, {-half.x, -half.y}, {-half.x, half.y}};
    glm::vec2 outline[6];
    int count = 0;
    outline[count++] = {0.0f, half.y};
    for (int i = 0; i < 4 && cornerAngles[i] < end; ++i) {
        outline[count++] = corners[i];
    }
    outline[count++] = edgePoint(half, end);

    // Outline points are relative to the rectangle's centre.
    const glm::vec2 centre = (0.5f - sprite->pivot) * sprite->size;
    const glm::mat4& toSpace = out.model();
    const glm::vec4& uvRect = sprite->uv;
    auto place = [&](glm::vec2 p, glm::vec2& point, glm::vec2& uv) {
        const glm::vec2 t = (p + half) / sprite->size;  // 0,0 bottom-left .. 1,1 top-right
        point = glm::vec2(toSpace * glm::vec4(centre + p, 0.0f, 1.0f));
        uv = {uvRect.x + t.x * (uvRect.z - uvRect.x), uvRect.w + t.y * (uvRect.y - uvRect.w)};
    };
    glm::vec2 points[3], uvs[3];
    place({0.0f, 0.0f}, points[0], uvs[0]);
    for (int i = 0; i + 1 < count; ++i) {
        // Counter-clockwise, as quads are.
        place(outline[i + 1], points[1], uvs[1]);
        place(outline[i], points[2], uvs[2]);
        out.triangle(sprite->texture, points, uvs, rgba);
    }
}

}  // namespace engine
