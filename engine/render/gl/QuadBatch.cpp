/*
 * Gathers quads on the CPU and draws them in the order they were added, so blending layers
 * correctly. The constructor records the vertex layout once in a vertex array; adding a quad only
 * appends its corners and starts or extends a run of equal textures. Flushing uploads all the
 * vertices in one go, draws each run from its own slice of a shared index buffer and empties the
 * batch for the next round. Construction, flushing and destruction make GL calls, so they need the
 * context to be current; adding does not.
 */
#include "engine/render/gl/QuadBatch.h"

#include <cstddef>

namespace engine::gl {

QuadBatch::QuadBatch() {
    glGenVertexArrays(1, &m_vao);
    glGenBuffers(1, &m_vbo);
    glGenBuffers(1, &m_ibo);
    glBindVertexArray(m_vao);
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    // The index buffer binding is part of the vertex array's state, unlike the GL_ARRAY_BUFFER
    // binding, so it has to be made while m_vao is bound. Each attribute pointer below likewise
    // captures the m_vbo bound at that moment.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
    const auto stride = static_cast<GLsizei>(sizeof(QuadVertex));
    glEnableVertexAttribArray(0);
    // Attribute numbers 0 to 3 must match the layout locations in kQuadVertex: position, uv,
    // colour, flags.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(QuadVertex, flags)));
    // Unbinds the vertex array so that index buffers bound later by other code don't replace the
    // one recorded in it.
    glBindVertexArray(0);
    m_vertices.reserve(4096);
    m_runs.reserve(64);
}

QuadBatch::~QuadBatch() {
    glDeleteBuffers(1, &m_ibo);
    glDeleteBuffers(1, &m_vbo);
    glDeleteVertexArrays(1, &m_vao);
}

// Only neighbouring quads share a run: textures A, A, B, A give three runs, not two, because
// regrouping them would change what is painted over what.
void QuadBatch::Add(GLuint texture, const QuadVertex corners[4]) {
    const size_t quad = m_vertices.size() / 4;
    if (m_runs.empty() || m_runs.back().texture != texture)
        m_runs.push_back({texture, quad, 0, false});
    ++m_runs.back().quadCount;
    // One shaped quad marks its whole run as shaped; that is harmless to its plain neighbours, as
    // the full program also draws textures and dots. Only the first corner is looked at, so all
    // four must carry the same flags.x.
    m_runs.back().shaped = m_runs.back().shaped || corners[0].flags.x > 1.5f;
    m_vertices.insert(m_vertices.end(), corners, corners + 4);
}

void QuadBatch::Flush(FrameStats& stats, const std::function<void(bool shaped)>& useProgram) {
    if (m_vertices.empty())
        return;
    const size_t quads = m_vertices.size() / 4;
    glBindVertexArray(m_vao);
    // The index pattern doesn't depend on the quads' content, so it is uploaded only when a batch
    // outgrows it. Doubling leaves room for growth: 100 quads make a buffer for 200, that is 1200
    // indices, and later batches of up to 200 reuse it.
    if (quads > m_iboQuads) {
        // One shared index pattern, grown to the largest batch seen.
        m_iboQuads = quads * 2;
        m_indexScratch.resize(m_iboQuads * 6);
        for (size_t q = 0; q < m_iboQuads; ++q) {
            const auto b = static_cast<std::uint32_t>(q * 4);
            // Quad 1, for example, gets b = 4 and the triangles 4, 5, 6 and 4, 6, 7.
            const std::uint32_t ix[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
            std::copy(ix, ix + 6, m_indexScratch.begin() + static_cast<std::ptrdiff_t>(q * 6));
        }
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(m_indexScratch.size() * sizeof(std::uint32_t)),
                     m_indexScratch.data(), GL_STATIC_DRAW);
    }
    glBindBuffer(GL_ARRAY_BUFFER, m_vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m_vertices.size() * sizeof(QuadVertex)),
                 m_vertices.data(), GL_STREAM_DRAW);
    GLuint bound = 0;
    // -1 matches neither kind of program, so the first run always asks for its own. Without a
    // callback nothing is switched and the program bound by the caller draws every run.
    int program = -1;
    for (const Run& r : m_runs) {
        if (useProgram && program != (r.shaped ? 1 : 0)) {
            program = r.shaped ? 1 : 0;
            // The callback runs while m_vao is bound and has to leave it bound, since the draw
            // call below reads from it.
            useProgram(r.shaped);
            ++stats.stateChanges;
        }
        if (r.texture != bound)
            ++stats.stateChanges;
        bound = r.texture;
        glBindTexture(GL_TEXTURE_2D, r.texture);
        // With an index buffer bound, the last argument is a byte offset into it: a run starting
        // at quad 3 begins at 3 * 6 * 4 = 72 bytes.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(r.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(r.firstQuad * 6 * sizeof(std::uint32_t)));
        ++stats.drawCalls;
        stats.triangles += static_cast<long long>(r.quadCount * 2);
    }
    glBindVertexArray(0);
    // Vertices and runs are cleared together, as the run offsets count from the start of
    // m_vertices. Clearing keeps the capacity, so later batches of similar size don't allocate.
    m_vertices.clear();
    m_runs.clear();
}

} // namespace engine::gl
