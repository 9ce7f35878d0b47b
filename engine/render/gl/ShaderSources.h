#pragma once
// The renderer's two programs. Both compile as GLSL 3.30 core and as GLSL ES 3.00.
namespace engine::gl::shaders {

// Instanced meshes: per-instance model matrix and colour, one directional light. u_Extrude > 0
// pushes the surface out from the object's centre (the outline hull).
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
void main() {
    mat4 model = mat4(i_Model0, i_Model1, i_Model2, i_Model3);
    vec4 world = model * vec4(a_Position, 1.0);
    if (u_Extrude > 0.0) {
        vec3 centre = (model * vec4(0.0, 0.0, 0.0, 1.0)).xyz;
        vec3 away = world.xyz - centre;
        float len = length(away);
        if (len > 1e-5) world.xyz += away / len * u_Extrude;
    }
    v_Normal = transpose(inverse(mat3(model))) * a_Normal;
    v_Color = i_Color;
    gl_Position = u_ViewProj * world;
}
)";

inline constexpr const char* kMeshFragment = R"(
in vec3 v_Normal;
in vec4 v_Color;
uniform vec3 u_LightDir;
uniform float u_Lit;
out vec4 o_Color;
void main() {
    vec3 n = normalize(v_Normal);
    float diffuse = max(dot(n, -u_LightDir), 0.0);
    float rim = pow(1.0 - abs(n.z), 3.0) * 0.15;
    float shade = mix(1.0, 0.5 + 0.5 * diffuse + rim, u_Lit);
    o_Color = vec4(v_Color.rgb * shade, v_Color.a);
}
)";

// Everything made of quads: UI, text, sprites, trails, particles. a_Flags.x = 1 draws a soft round
// dot instead of the texture (particles); a_Flags.y = 1 turns the colour to greys.
inline constexpr const char* kQuadVertex = R"(
layout(location = 0) in vec3 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
layout(location = 3) in vec2 a_Flags;
uniform mat4 u_ViewProj;
out vec2 v_Uv;
out vec4 v_Color;
out vec2 v_Flags;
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
in vec2 v_Flags;
uniform sampler2D u_Texture;
out vec4 o_Color;
void main() {
    vec4 t;
    if (v_Flags.x > 0.5) {
        float r = length(v_Uv * 2.0 - 1.0);
        t = vec4(1.0, 1.0, 1.0, 1.0 - smoothstep(0.6, 1.0, r));
    } else {
        t = texture(u_Texture, v_Uv);
    }
    vec4 c = t * v_Color;
    if (v_Flags.y > 0.5) c.rgb = vec3(dot(c.rgb, vec3(0.299, 0.587, 0.114)));
    if (c.a <= 0.0) discard;
    o_Color = c;
}
)";

} // namespace engine::gl::shaders
