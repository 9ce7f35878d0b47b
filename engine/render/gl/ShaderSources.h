/*
 * Holds GLSL sources as string constants without a version line, so they compile only behind the
 * text Shader::Prelude supplies. The mesh vertex stage hands world-space normals and axes plus the
 * untransformed position to its fragment stage, which needs both for bevels. One quad vertex stage
 * feeds three fragment stages: shaped, plain and backdrop. It passes uv, colour and flags on
 * unchanged, so its outputs must keep matching the inputs of all three in name and type. Its
 * attribute locations are the ones QuadBatch sets up, and a change to either side has to be made
 * in both.
 */
#pragma once
// The renderer's programs. All compile as GLSL 3.30 core and as GLSL ES 3.00.
namespace engine::gl::shaders {

// Instanced meshes: per-instance model matrix and colour, one directional light. u_Extrude > 0
// pushes the surface out from the object's centre (the outline hull).
//
// Lit surfaces get a diffuse term, a sky/ground ambient in the track's colours, a highlight and a
// rim. u_Gloss (0..1) makes the highlight sharp and bright (the balls); u_Bevel > 0 shades a box's
// faces as bevelled slabs: a vertical gradient across each face and edges turned toward or away from
// the light, so the upper edges catch it; u_Bevel = 2 draws a box as a glass tube instead. A one-level dither
// breaks the gradients' banding.
inline constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec3 a_Normal;
layout(location = 3) in vec4 i_Model0;
layout(location = 4) in vec4 i_Model1;
layout(location = 5) in vec4 i_Model2;
layout(location = 6) in vec4 i_Model3;
layout(location = 7) in vec4 i_Color;
uniform mat4 u_ViewProj;
uniform float u_Extrude;
out vec3 v_Normal;
out vec4 v_Color;
out vec3 v_Local;
out vec3 v_LocalNormal;
out vec3 v_Scale;
out vec3 v_AxisX;
out vec3 v_AxisY;
out vec3 v_AxisZ;
void main() {
    mat4 model = mat4(i_Model0, i_Model1, i_Model2, i_Model3);
    vec4 world = model * vec4(a_Position, 1.0);
    if (u_Extrude > 0.0) {
        vec3 centre = (model * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
        vec3 away = world.xyz - centre;
        float len = length(away);
        if (len > 1e-5) world.xyz += away / len * u_Extrude;
    }
    mat3 normalMatrix = transpose(inverse(mat3(model)));
    v_Normal = normalMatrix * a_Normal;
    v_AxisX = normalize(normalMatrix[0]);
    v_AxisY = normalize(normalMatrix[1]);
    v_AxisZ = normalize(normalMatrix[2]);
    v_Scale = vec3(length(model[0].xyz), length(model[1].xyz), length(model[2].xyz));
    v_Local = a_Position;
    v_LocalNormal = a_Normal;
    v_Color = i_Color;
    gl_Position = u_ViewProj * world;
}
)";

// Bevels assume a box spanning -0.5 to 0.5 locally. Scaling the edge distance by v_Scale keeps the
// rim 0.085 world units wide on any box: at local x = 0.49 and scale 4 the edge is 0.04 away, so
// the normal tilts by about 0.54 of the full amount. u_LightDir and u_EyeDir are used without
// normalizing, so they must arrive with unit length. u_Lit = 0 leaves the base colour, but the
// tube branch overwrites the colour and ignores u_Lit. There alpha grows from 0.7 times the
// instance's alpha at the middle to 2.9 times at the walls, clamped to 1, before the glint is
// added.
inline constexpr const char* kMeshFragment = R"(
in vec3 v_Normal;
in vec4 v_Color;
in vec3 v_Local;
in vec3 v_LocalNormal;
in vec3 v_Scale;
in vec3 v_AxisX;
in vec3 v_AxisY;
in vec3 v_AxisZ;
uniform vec3 u_LightDir;
uniform vec3 u_EyeDir;
uniform vec3 u_Sky;
uniform float u_Lit;
uniform float u_Gloss;
uniform float u_Bevel;
out vec4 o_Color;
float Dither() {
    return fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5;
}
void main() {
    vec3 n = normalize(v_Normal);
    vec3 base = v_Color.rgb;
    if (u_Bevel > 0.0) {
        // Distance to the face's edges in world units, along the two axes in the face's plane.
        vec3 an = abs(v_LocalNormal);
        vec3 inPlane = vec3(1.0) - step(0.5, an);
        vec3 edge = (0.5 - abs(v_Local)) * v_Scale;
        float width = 0.085;
        vec3 tilt = inPlane * (1.0 - smoothstep(0.0, width, edge)) * sign(v_Local);
        n = normalize(n + 1.3 * (tilt.x * v_AxisX + tilt.y * v_AxisY + tilt.z * v_AxisZ));
        // Lighter toward the top of each face, darker toward its foot.
        float h = clamp(v_Local.y + 0.5, 0.0, 1.0) * inPlane.y + 0.5 * (1.0 - inPlane.y);
        base *= mix(0.8, 1.12, h);
    }
    vec3 l = -u_LightDir;
    float diffuse = max(dot(n, l), 0.0);
    vec3 ground = u_Sky * 0.35;
    vec3 ambient = mix(ground, u_Sky, n.y * 0.5 + 0.5);
    vec3 h = normalize(l + u_EyeDir);
    float nh = max(dot(n, h), 0.0);
    float spec = pow(nh, mix(24.0, 90.0, u_Gloss)) * mix(0.22, 0.85, u_Gloss)
               + pow(nh, 400.0) * u_Gloss * 0.9;
    float facing = max(dot(n, u_EyeDir), 0.0);
    float rim = pow(1.0 - facing, 3.0);
    vec3 lit = base * (0.28 + 0.72 * diffuse) + base * ambient * 0.45 + vec3(spec)
             + rim * mix(u_Sky, vec3(1.0), 0.4) * (0.18 + 0.25 * u_Gloss);
    vec3 c = mix(base, lit, u_Lit);
    float alpha = v_Color.a;
    if (u_Bevel > 1.5) {
        // A glass tube along the box's long side: a round profile across the short side, bright
        // streaks where the light glances off and more opaque toward the walls.
        bool alongX = v_Scale.x >= v_Scale.y;
        float t = clamp((alongX ? v_Local.y : v_Local.x) * 2.0, -1.0, 1.0);
        vec3 across = alongX ? v_AxisY : v_AxisX;
        vec3 tn = normalize(t * across + sqrt(max(0.0, 1.0 - t * t)) * u_EyeDir);
        float glint = pow(max(dot(tn, normalize(l + u_EyeDir)), 0.0), 60.0);
        float wall = pow(abs(t), 6.0);
        c = base * (0.55 + 0.45 * max(dot(tn, l), 0.0)) + vec3(glint * 0.9) + u_Sky * wall * 0.35;
        alpha = clamp(v_Color.a * (0.7 + 2.2 * wall) + glint * 0.6, 0.0, 1.0);
    }
    vec2 p = gl_FragCoord.xy;
    c += vec3(Dither(), fract(52.9829189 * fract(dot(p + vec2(17.0, 59.0), vec2(0.06711056, 0.00583715)))) - 0.5,
              fract(52.9829189 * fract(dot(p + vec2(83.0, 31.0), vec2(0.06711056, 0.00583715)))) - 0.5) * (1.5 / 255.0);
    o_Color = vec4(c, alpha);
}
)";

// Everything made of quads: UI, text, sprites, trails, particles, the backdrop. a_Flags.x picks what
// a quad draws (engine::QuadShape): 0 the texture, 1 a soft round dot (particles), (2, the backdrop,
// has a program of its own), and from 3 on a shape given by its signed distance over uv 0..1, antialiased by
// the screen derivatives; a_Flags.y = 1 turns the colour to greys; a_Flags.zw are the shape's parameters.
inline constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec4 a_Flags;
uniform mat4 u_ViewProj;
out vec2 v_Uv;
out vec4 v_Color;
out vec4 v_Flags;
void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    v_Flags = a_Flags;
    gl_Position = u_ViewProj * vec4(a_Position, 1.0);
}
)";

inline constexpr const char* kQuadFragment = R"(
in vec2 v_Uv;
in vec4 v_Color;
in vec4 v_Flags;
uniform sampler2D u_Texture;
out vec4 o_Color;

float Box(vec2 p, vec2 hs, float r) {
    vec2 q = abs(p) - hs + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}
float Capsule(vec2 p, vec2 a, vec2 b, float r) {
    vec2 pa = p - a, ba = b - a;
    float h = clamp(dot(pa, ba) / dot(ba, ba), 0.0, 1.0);
    return length(pa - ba * h) - r;
}
float Star(vec2 p, float r, float rf) {
    const vec2 k1 = vec2(0.809016994375, -0.587785252292);
    const vec2 k2 = vec2(-0.809016994375, -0.587785252292);
    p.x = abs(p.x);
    p -= 2.0 * max(dot(k1, p), 0.0) * k1;
    p -= 2.0 * max(dot(k2, p), 0.0) * k2;
    p.x = abs(p.x);
    p.y -= r;
    vec2 ba = rf * vec2(-k1.y, k1.x) - vec2(0.0, 1.0);
    float h = clamp(dot(p, ba) / dot(ba, ba), 0.0, r);
    return length(p - ba * h) * sign(p.y * ba.x - p.x * ba.y);
}
float Hand(vec2 p) {
    float d = Box(p - vec2(0.08, -0.36), vec2(0.42, 0.36), 0.2);
    d = min(d, Capsule(p, vec2(-0.16, -0.2), vec2(-0.16, 0.78), 0.15));
    d = min(d, Capsule(p, vec2(0.1, -0.1), vec2(0.1, 0.06), 0.13));
    d = min(d, Capsule(p, vec2(0.32, -0.14), vec2(0.32, 0.0), 0.12));
    d = min(d, Capsule(p, vec2(0.49, -0.2), vec2(0.49, -0.08), 0.1));
    d = min(d, Capsule(p, vec2(-0.3, -0.5), vec2(-0.56, -0.12), 0.12));
    return d;
}
// Coverage of a distance (negative inside) with a one-pixel edge.
float Fill(float d, float aa) {
    return clamp(0.5 - d / aa, 0.0, 1.0);
}

void main() {
    float shape = v_Flags.x;
    vec4 c;
    if (shape < 0.5) {
        c = texture(u_Texture, v_Uv) * v_Color;
    } else if (shape < 1.5) {
        float r = length(v_Uv * 2.0 - 1.0);
        c = vec4(v_Color.rgb, v_Color.a * (1.0 - smoothstep(0.6, 1.0, r)));
    } else {
        vec2 pxPerUv = 1.0 / max(fwidth(v_Uv), vec2(1e-6));
        vec2 p = (v_Uv - 0.5) * pxPerUv;    // pixels from the centre
        vec2 hs = 0.5 * pxPerUv;
        vec2 q = (v_Uv - 0.5) * 2.0;        // -1..1 across the quad
        float aa = 2.0 / min(pxPerUv.x, pxPerUv.y);
        vec3 col = v_Color.rgb;
        float a = 0.0;
        float light = q.y * 0.5 + 0.5;
        if (shape < 3.5) {                  // rounded rectangle, bevelled
            float r = min(hs.x, hs.y) * (v_Flags.z > 0.0 ? v_Flags.z : 0.35);
            float d = Box(p, hs - 1.0, r);
            a = Fill(d, 1.0);
            float rim = smoothstep(-4.0, -1.0, d);
            float top = smoothstep(hs.y * 0.2, hs.y, p.y);
            col *= mix(0.86, 1.1, light);
            float upper = smoothstep(-0.3 * hs.y, 0.3 * hs.y, p.y);
            col = mix(col, col * 0.7, rim * (1.0 - upper));
            col = mix(col, min(col * 1.35 + 0.08, vec3(1.0)), rim * upper * 0.8);
            col = mix(col, min(col + 0.06, vec3(1.0)), top * 0.5);
        } else if (shape < 4.5) {           // disc
            a = Fill(length(q) - 1.0, aa);
        } else if (shape < 5.5) {           // glossy sphere
            float r = length(q);
            a = Fill(r - 1.0, aa);
            vec3 n = vec3(q, sqrt(max(0.0, 1.0 - r * r)));
            float diff = max(dot(n, normalize(vec3(-0.4, 0.55, 0.75))), 0.0);
            float spec = pow(max(dot(n, normalize(vec3(-0.2, 0.35, 1.0))), 0.0), 40.0);
            col = col * (0.35 + 0.75 * diff) + vec3(spec * 0.8);
        } else if (shape < 6.5) {           // coin
            float r = length(q);
            a = Fill(r - 1.0, aa);
            vec3 face = col * mix(0.9, 1.12, light);
            vec3 rimCol = col * mix(0.62, 0.95, 1.0 - light);
            col = mix(face, rimCol, smoothstep(0.74, 0.76, r));
            col = mix(col, col * 0.72, 1.0 - smoothstep(0.0, 0.05, abs(r - 0.62)));
            float shine = 1.0 - smoothstep(0.0, 0.12, abs(q.x + q.y * 0.9 + 0.35));
            col = mix(col, vec3(1.0), shine * 0.35 * step(r, 0.74));
        } else if (shape < 7.5) {           // star
            vec2 s = q * vec2(1.0, -1.0) + vec2(0.0, 0.08);
            float d = Star(vec2(s.x, -s.y), 0.95, 0.45);
            a = Fill(d, aa);
            col = mix(col * 0.6, col * mix(0.92, 1.15, light), Fill(d + 0.1, aa));
        } else if (shape < 8.5) {           // hand pointer
            float d = Hand(q);
            a = Fill(d - 0.07, aa);
            col = mix(vec3(0.1, 0.1, 0.13), col * mix(0.88, 1.05, light), Fill(d, aa));
        } else if (shape < 9.5) {           // soft shadow of a rounded rectangle
            float blur = max(v_Flags.z * min(hs.x, hs.y), 1.0);
            float r = min(hs.x, hs.y) * 0.4;
            float d = Box(p, hs - blur, r);
            a = 1.0 - smoothstep(-blur, blur, d);
        } else if (shape < 10.5) {          // ring
            float r = length(q);
            float inner = v_Flags.z > 0.0 ? v_Flags.z : 0.6;
            a = Fill(r - 1.0, aa) * Fill(inner - r, aa);
            col *= mix(0.85, 1.1, (r - inner) / (1.0 - inner));
        } else if (shape < 11.5) {          // platform icon: a tilted slab with a gold edge
            vec2 t = vec2(q.x * 0.966 + q.y * 0.259, -q.x * 0.259 + q.y * 0.966);
            float d = Box(t, vec2(0.9, 0.22), 0.12);
            a = Fill(d, aa);
            col = mix(col, vec3(1.0, 0.8, 0.2), step(0.06, t.y));
        } else if (shape < 12.5) {          // merge icon: two balls becoming one
            float d1 = length(q - vec2(-0.38, -0.1)) - 0.5;
            float d2 = length(q - vec2(0.38, -0.1)) - 0.5;
            float d3 = Box(q - vec2(0.0, 0.72), vec2(0.06, 0.2), 0.04);
            float d4 = Box(q - vec2(0.0, 0.72), vec2(0.2, 0.06), 0.04);
            a = max(max(Fill(min(d1, d2), aa), Fill(d3, aa)), Fill(d4, aa));
            col = mix(col, col * 0.75, Fill(d2, aa) * step(q.x, 0.0));
        } else if (shape < 13.5) {          // arrow to the right
            float d = Box(q - vec2(-0.25, 0.0), vec2(0.55, 0.16), 0.08);
            d = min(d, Capsule(q, vec2(0.15, 0.55), vec2(0.7, 0.0), 0.16));
            d = min(d, Capsule(q, vec2(0.15, -0.55), vec2(0.7, 0.0), 0.16));
            a = Fill(d, aa);
        } else {                            // soft glow
            float r = length(q);
            a = pow(max(0.0, 1.0 - r), 2.0);
        }
        c = vec4(col, v_Color.a * a);
    }
    if (v_Flags.y > 0.5) c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
    if (c.a <= 0.0) discard;
    o_Color = c;
}
)";

// The quad program without the shapes: textures, soft dots and greys only, for the runs of quads
// that draw no shape (trails, particles, shadows, texts).
inline constexpr const char* kPlainQuadFragment = R"(
in vec2 v_Uv;
in vec4 v_Color;
in vec4 v_Flags;
uniform sampler2D u_Texture;
out vec4 o_Color;
void main() {
    vec4 c;
    if (v_Flags.x > 0.5) {
        float r = length(v_Uv * 2.0 - 1.0);
        c = vec4(v_Color.rgb, v_Color.a * (1.0 - smoothstep(0.6, 1.0, r)));
    } else {
        c = texture(u_Texture, v_Uv) * v_Color;
    }
    if (v_Flags.y > 0.5) c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
    if (c.a <= 0.0) discard;
    o_Color = c;
}
)";

// The world's backdrop alone (the same vertices as the quad program): a vertical gradient from the
// corner colours, a dot pattern over uv, two soft lights and a vignette over the viewport, with a
// dither of its own per channel. Apart from the quad program so the many other quads never pay for it.
inline constexpr const char* kBackdropFragment = R"(
in vec2 v_Uv;
in vec4 v_Color;
in vec4 v_Flags;
uniform vec4 u_Viewport;
out vec4 o_Color;

float Dither() {
    return fract(52.9829189 * fract(dot(gl_FragCoord.xy, vec2(0.06711056, 0.00583715)))) - 0.5;
}
vec3 Dither3() {
    vec2 p = gl_FragCoord.xy;
    return vec3(Dither(), fract(52.9829189 * fract(dot(p + vec2(17.0, 59.0), vec2(0.06711056, 0.00583715)))) - 0.5,
                fract(52.9829189 * fract(dot(p + vec2(83.0, 31.0), vec2(0.06711056, 0.00583715)))) - 0.5);
}
void main() {
    vec4 c;
    vec2 f = (gl_FragCoord.xy - u_Viewport.xy) / u_Viewport.zw;
    vec3 col = v_Color.rgb;
    vec2 cell = fract(v_Uv) - 0.5;
    vec2 big = fract(v_Uv * 0.25 + vec2(0.5, 0.25)) - 0.5;
    col *= 1.0 + 0.05 * (1.0 - smoothstep(0.06, 0.13, length(cell)));
    col *= 1.0 + 0.05 * sin((v_Uv.x - v_Uv.y) * 0.7) + 0.04 * (1.0 - smoothstep(0.1, 0.5, length(big)));
    // A soft light from the upper left, a little warmer than the sky, and a cooler one from the
    // lower right, so the backdrop has some air in it.
    col += vec3(0.07, 0.06, 0.04) * (1.0 - smoothstep(0.0, 0.9, length(f - vec2(0.15, 0.95))));
    col += vec3(0.0, 0.025, 0.05) * (1.0 - smoothstep(0.0, 0.7, length(f - vec2(0.95, 0.1))));
    vec2 v = (f - vec2(0.5, 0.55)) * vec2(1.25, 1.0);
    col *= mix(1.0, 0.5, smoothstep(0.25, 0.85, length(v)));
    c = vec4(col + Dither3() * (1.5 / 255.0), 1.0);
    o_Color = c;
}
)";

} // namespace engine::gl::shaders
