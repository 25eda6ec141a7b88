#pragma once


#include "veru/memory/memory.h"
#include "veru/object/pointer.h"
#include "veru/string/string.h"


class block;
class folder;
class particle;
namespace platform { class http; }
namespace veru { class time; }


namespace apex
{


   // A ZIP archive from one of the makers' services, taken only when an Ed25519 signature over
   // its manifest ("<name>\n<SHA-256 in upper-case hex>\n", the signature in hexadecimal at the
   // archive's address + ".sig") matches the configured key and its entries stay inside the
   // folder they are expanded into.
   namespace signed_archive
   {


      constexpr int FETCH_ATTEMPTS = 10;
      constexpr memsize ARCHIVE_SIZE_LIMIT = 64 * 1024 * 1024;
      constexpr long long EXPANDED_SIZE_LIMIT = 256 * 1024 * 1024;
      constexpr int ENTRY_LIMIT = 10'000;


      enum enum_fetch
      {
         e_fetch_done,
         e_fetch_failed,
         // An answer past the size limit: asking again would only bring it again.
         e_fetch_refused,
      };


      // Exactly iBytes bytes from twice as many hexadecimal digits.
      bool hex_bytes(::memory & memory, const ::string & strHex, memsize iBytes);
      ::string trimmed_text(const ::memory & memory);
      bool is_https_address(const ::string & strAddress);
      // One GET of a 2xx body of at most the archive limit.
      enum_fetch fetch_once(::platform::http * phttp, ::memory & memory, const ::scoped_string & scopedstrAddress, const ::veru::time & timeLimit);
      ::string manifest(const ::scoped_string & scopedstrArchiveName, const ::block & blockArchive);
      // The key of the setting (64 hexadecimal digits); false and the reason when there is none or
      // it is no key. pszWhat names what it verifies.
      bool read_key(::memory & memoryKey, const ::string & strKey, const char * pszSetting, const char * pszWhat, ::string & strReason);
      // The archive's signature (hexadecimal text) over its manifest checked against the key.
      bool signature_matches(const ::scoped_string & scopedstrArchiveName, const ::memory & memoryArchive, const ::memory & memorySignatureText, const ::memory & memoryKey, ::string & strReason);
      // No absolute name, drive, ":" or ".." component.
      bool entry_name_is_safe(const ::scoped_string & scopedstrName);
      // The archive opened through the system's ZIP folder component; null and the reason when it
      // is no ZIP archive, or holds an unsafe name or more entries or bytes than the limits. The
      // reason names the target as "the <kind> folder".
      ::pointer < ::folder > open_checked(::particle * pparticleOwner, const ::memory & memoryArchive, const char * pszFolderKind, ::string & strReason);


   } // namespace signed_archive


} // namespace apex
