/*
 * Makes a fresh key in the constructor and frees it with the object, giving tests the raw public
 * key and signatures that verify against it.
 */
#pragma once
// An Ed25519 key pair made for one test run, signing as the maker signs an installer: over the
// SHA-256 of the file's bytes.
#include <QByteArray>
#include <QCryptographicHash>

#include <openssl/evp.h>

struct TestSigner {
    EVP_PKEY* key = nullptr;
    TestSigner() {
        EVP_PKEY_CTX* ctx = EVP_PKEY_CTX_new_id(EVP_PKEY_ED25519, nullptr);
        EVP_PKEY_keygen_init(ctx);
        EVP_PKEY_keygen(ctx, &key);
        EVP_PKEY_CTX_free(ctx);
    }
    ~TestSigner() { EVP_PKEY_free(key); }
    // The struct owns key, so a copy would free the same EVP_PKEY a second time.
    TestSigner(const TestSigner&) = delete;
    TestSigner& operator=(const TestSigner&) = delete;

    QByteArray publicKey() const {
        QByteArray raw(32, '\0');
        size_t n = 32;
        EVP_PKEY_get_raw_public_key(key, reinterpret_cast<unsigned char*>(raw.data()), &n);
        return raw;
    }
    QByteArray sign(const QByteArray& content) const {
        // The 32 digest bytes are the message that gets signed, so a verifier must hash the
        // content first as well.
        const QByteArray digest = QCryptographicHash::hash(content, QCryptographicHash::Sha256);
        QByteArray sig(64, '\0');
        size_t n = 64;
        EVP_MD_CTX* md = EVP_MD_CTX_new();
        // The digest type stays null because Ed25519 does its own hashing.
        EVP_DigestSignInit(md, nullptr, nullptr, nullptr, key);
        EVP_DigestSign(md, reinterpret_cast<unsigned char*>(sig.data()), &n,
                       reinterpret_cast<const unsigned char*>(digest.constData()), size_t(digest.size()));
        EVP_MD_CTX_free(md);
        return sig;
    }
};
