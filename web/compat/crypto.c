/* SHA-256 (FIPS 180-4), HMAC (RFC 2104) and base64 (RFC 4648) for the browser build. */
#include <stdint.h>
#include <string.h>

#include <openssl/hmac.h>

struct evp_md_st {
    int size;
};
static const EVP_MD kSha256 = {32};

const EVP_MD* EVP_sha256(void) {
    return &kSha256;
}

typedef struct {
    uint32_t h[8];
    uint64_t length;
    unsigned char block[64];
    size_t used;
} Sha256;

static const uint32_t kK[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

static uint32_t Rotr(uint32_t x, int n) {
    return (x >> n) | (x << (32 - n));
}

static void Compress(Sha256* s, const unsigned char* p) {
    uint32_t w[64];
    for (int i = 0; i < 16; ++i)
        w[i] = (uint32_t)p[4 * i] << 24 | (uint32_t)p[4 * i + 1] << 16 | (uint32_t)p[4 * i + 2] << 8 |
               (uint32_t)p[4 * i + 3];
    for (int i = 16; i < 64; ++i) {
        const uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    uint32_t a = s->h[0], b = s->h[1], c = s->h[2], d = s->h[3], e = s->h[4], f = s->h[5], g = s->h[6],
             h = s->h[7];
    for (int i = 0; i < 64; ++i) {
        const uint32_t t1 = h + (Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25)) + ((e & f) ^ (~e & g)) + kK[i] + w[i];
        const uint32_t t2 = (Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    s->h[0] += a;
    s->h[1] += b;
    s->h[2] += c;
    s->h[3] += d;
    s->h[4] += e;
    s->h[5] += f;
    s->h[6] += g;
    s->h[7] += h;
}

static void Init(Sha256* s) {
    static const uint32_t kH[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                   0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    memcpy(s->h, kH, sizeof kH);
    s->length = 0;
    s->used = 0;
}

static void Update(Sha256* s, const unsigned char* p, size_t n) {
    s->length += n;
    while (n > 0) {
        size_t take = 64 - s->used;
        if (take > n)
            take = n;
        memcpy(s->block + s->used, p, take);
        s->used += take;
        p += take;
        n -= take;
        if (s->used == 64) {
            Compress(s, s->block);
            s->used = 0;
        }
    }
}

static void Final(Sha256* s, unsigned char out[32]) {
    const uint64_t bits = s->length * 8;
    static const unsigned char kPad = 0x80, kZero = 0;
    Update(s, &kPad, 1);
    while (s->used != 56)
        Update(s, &kZero, 1);
    unsigned char len[8];
    for (int i = 0; i < 8; ++i)
        len[i] = (unsigned char)(bits >> (56 - 8 * i));
    Update(s, len, 8);
    for (int i = 0; i < 8; ++i) {
        out[4 * i] = (unsigned char)(s->h[i] >> 24);
        out[4 * i + 1] = (unsigned char)(s->h[i] >> 16);
        out[4 * i + 2] = (unsigned char)(s->h[i] >> 8);
        out[4 * i + 3] = (unsigned char)s->h[i];
    }
}

unsigned char* HMAC(const EVP_MD* md, const void* key, int keyLength, const unsigned char* data,
                    size_t dataLength, unsigned char* md_out, unsigned int* md_len) {
    if (md != &kSha256 || keyLength < 0 || (!key && keyLength > 0) || (!data && dataLength > 0) || !md_out)
        return NULL;
    unsigned char k[64] = {0};
    Sha256 s;
    if (keyLength > 64) {
        Init(&s);
        Update(&s, key, (size_t)keyLength);
        Final(&s, k);
    } else if (keyLength > 0) {
        memcpy(k, key, (size_t)keyLength);
    }
    unsigned char pad[64], inner[32];
    for (int i = 0; i < 64; ++i)
        pad[i] = k[i] ^ 0x36;
    Init(&s);
    Update(&s, pad, 64);
    if (dataLength > 0)
        Update(&s, data, dataLength);
    Final(&s, inner);
    for (int i = 0; i < 64; ++i)
        pad[i] = k[i] ^ 0x5c;
    Init(&s);
    Update(&s, pad, 64);
    Update(&s, inner, 32);
    Final(&s, md_out);
    if (md_len)
        *md_len = 32;
    return md_out;
}

int EVP_EncodeBlock(unsigned char* t, const unsigned char* f, int n) {
    static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    int out = 0;
    for (int i = 0; i < n; i += 3) {
        const unsigned v = (unsigned)f[i] << 16 | (i + 1 < n ? (unsigned)f[i + 1] << 8 : 0u) |
                           (i + 2 < n ? (unsigned)f[i + 2] : 0u);
        t[out++] = (unsigned char)kAlphabet[(v >> 18) & 63];
        t[out++] = (unsigned char)kAlphabet[(v >> 12) & 63];
        t[out++] = i + 1 < n ? (unsigned char)kAlphabet[(v >> 6) & 63] : '=';
        t[out++] = i + 2 < n ? (unsigned char)kAlphabet[v & 63] : '=';
    }
    t[out] = 0;
    return out;
}
