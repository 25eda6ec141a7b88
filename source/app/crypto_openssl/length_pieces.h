#pragma once


#include "veru/memory/block.h"

#include <openssl/evp.h>


namespace crypto_openssl
{


   // libcrypto counts many lengths in an int: a longer length cast to one drops whole
   // gigabytes and the call still answers success, so these take any length.


   // Runs the cipher's update over the input in pieces; iOut is the number of bytes written.
   bool cipher_update_whole(EVP_CIPHER_CTX * pctx, unsigned char * pOut, memsize & iOut, const unsigned char * pIn, memsize iSize);

   // Fills the block with random bytes in pieces.
   bool random_bytes_whole(unsigned char * p, memsize iSize);

   // An HMAC key too long for an int stands as its digest, the key HMAC itself uses for any
   // key longer than the digest's block; the buffer holds that digest.
   ::block hmac_key_in_range(const EVP_MD * pmd, const ::block & blockKey, unsigned char (& uchaDigest)[EVP_MAX_MD_SIZE]);


} // namespace crypto_openssl
