#pragma once

#include <openssl/evp.h>

#include <string>


namespace apex_test
{


   inline std::string http_answer(const char * pszStatus, const std::string & strBody)
   {
      return std::string("HTTP/1.1 ") + pszStatus + "\r\nContent-Length: " + std::to_string(strBody.size()) + "\r\nConnection: close\r\n\r\n" + strBody;
   }


   inline std::string upper_hex(const unsigned char * p, size_t iSize)
   {
      static const char s_szDigit[] = "0123456789ABCDEF";
      std::string str;
      for (size_t i = 0; i < iSize; i++)
      {
         str += s_szDigit[p[i] >> 4];
         str += s_szDigit[p[i] & 15];
      }
      return str;
   }


   // An Ed25519 key of the test's own, and what it signs as the service would.
   class signing_key
   {
   public:

      EVP_PKEY * m_pkey = ::EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");

      ~signing_key() { ::EVP_PKEY_free(m_pkey); }

      std::string public_hex() const
      {
         unsigned char buffer[32];
         size_t iSize = sizeof(buffer);
         ::EVP_PKEY_get_raw_public_key(m_pkey, buffer, &iSize);
         return upper_hex(buffer, iSize);
      }

      // The archive name and the archive's SHA-256, one a line, signed; as hexadecimal text.
      std::string signature_hex(const std::string & strName, const std::string & strArchive) const
      {
         unsigned char digest[32];
         unsigned int uDigest = 0;
         ::EVP_Digest(strArchive.data(), strArchive.size(), digest, &uDigest, ::EVP_sha256(), nullptr);
         auto strManifest = strName + "\n" + upper_hex(digest, uDigest) + "\n";
         unsigned char signature[64];
         size_t iSignature = sizeof(signature);
         auto pctx = ::EVP_MD_CTX_new();
         ::EVP_DigestSignInit(pctx, nullptr, nullptr, nullptr, m_pkey);
         ::EVP_DigestSign(pctx, signature, &iSignature, (const unsigned char *) strManifest.data(), strManifest.size());
         ::EVP_MD_CTX_free(pctx);
         return upper_hex(signature, iSignature);
      }

   };


} // namespace apex_test
