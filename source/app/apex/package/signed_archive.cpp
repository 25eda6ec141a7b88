#include "apex/package/signed_archive.h"

#include "apex/system/system.h"
#include "veru/crypto/crypto.h"
#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/file/folder.h"
#include "veru/file/memory_file.h"
#include "veru/payload/payload.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/platform/http.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/string_array/string_array.h"
#include "veru/task/time.h"

#include <cctype>
#include <string>
#include <string_view>


namespace apex
{


   namespace signed_archive
   {


      namespace
      {


         // Control bytes, a NUL among them, shown as "?": the reason is a C text.
         ::string printable_name(const ::string & strName)
         {

            std::string str(strName.c_str(), (size_t) strName.length());

            for (auto & ch : str)
            {

               ch = (unsigned char) ch < 0x20 ? '?' : ch;

            }

            return ::string(str.data(), (long long) str.size());

         }


         bool entries_acceptable(::folder * pfolder, const char * pszFolderKind, ::string & strReason)
         {

            ::string_array straName;

            long long iTotal = 0;

            try
            {

               iTotal = pfolder->stored_member_names(straName);

            }
            catch (const ::exception &)
            {

               strReason = "the archive's entries cannot be read";

               return false;

            }

            if (straName.size() > ENTRY_LIMIT || iTotal > EXPANDED_SIZE_LIMIT)
            {

               strReason = "the archive holds more entries or bytes than the limits";

               return false;

            }

            for (auto & strName : straName)
            {

               if (!entry_name_is_safe(strName))
               {

                  strReason = "the archive's entry \"" + printable_name(strName) + "\" would leave the " + pszFolderKind + " folder";

                  return false;

               }

            }

            return true;

         }


      } // namespace


      bool hex_bytes(::memory & memory, const ::string & strHex, memsize iBytes)
      {

         if (strHex.length() != iBytes * 2)
         {

            return false;

         }

         for (auto ch : std::string_view(strHex.c_str(), (size_t) strHex.length()))
         {

            if (!std::isxdigit((unsigned char) ch))
            {

               return false;

            }

         }

         memory.from_hex(strHex);

         return memory.size() == iBytes;

      }


      ::string trimmed_text(const ::memory & memory)
      {

         ::string str((const char *) memory.data(), (long long) memory.size());

         str.trim();

         return str;

      }


      bool is_https_address(const ::string & strAddress)
      {

         try
         {

            ::url::parsed_url url(strAddress);

            return url.m_urlparts.m_bUrl && url.m_urlparts.m_rangeHost.length() > 0 && ::string::equals_ci_c_string(url.m_urlparts.m_rangeScheme, "https");

         }
         catch (const ::exception &)
         {

            return false;

         }

      }


      enum_fetch fetch_once(::platform::http * phttp, ::memory & memory, const ::scoped_string & scopedstrAddress, const ::veru::time & timeLimit)
      {

         try
         {

            ::memory_file file;

            ::property_set set;

            // The archive limit and room for the answer's head: a larger answer is refused anyway.
            set.set_property("answer_size_limit", ::payload((long long) ARCHIVE_SIZE_LIMIT + 65'536));

            phttp->get(&file, ::url::parsed_url(::string(scopedstrAddress)), set, timeLimit);

            auto pproperty = set.find_property("http_status_code");

            auto iStatus = pproperty ? pproperty->as_int64() : 0;

            if (iStatus < 200 || iStatus >= 300)
            {

               return e_fetch_failed;

            }

            memory.assign(file.get_memory()->data(), file.get_memory()->size());

            return e_fetch_done;

         }
         catch (const ::exception & exception)
         {

            return exception.m_estatus == ::error_too_large ? e_fetch_refused : e_fetch_failed;

         }

      }


      ::string manifest(const ::scoped_string & scopedstrArchiveName, const ::block & blockArchive)
      {

         auto psystem = dynamic_cast < ::apex::system * >(::platform::current_system());

         ::memory memoryDigest;

         psystem->crypto()->sha256(memoryDigest, blockArchive);

         return ::string(scopedstrArchiveName) + "\n" + ::crypto::upper_hex(memoryDigest) + "\n";

      }


      bool read_key(::memory & memoryKey, const ::string & strKey, const char * pszSetting, const char * pszWhat, ::string & strReason)
      {

         if (strKey.is_empty())
         {

            strReason = ::string("no public key is configured to verify downloaded ") + pszWhat + " (setting \"" + pszSetting + "\")";

            return false;

         }

         if (!hex_bytes(memoryKey, strKey, 32))
         {

            strReason = ::string("the setting \"") + pszSetting + "\" is not a public key of 64 hexadecimal digits";

            return false;

         }

         return true;

      }


      bool signature_matches(const ::scoped_string & scopedstrArchiveName, const ::memory & memoryArchive, const ::memory & memorySignatureText, const ::memory & memoryKey, ::string & strReason)
      {

         ::memory memorySignature;

         if (!hex_bytes(memorySignature, trimmed_text(memorySignatureText), 64))
         {

            strReason = "the archive's signature could not be downloaded";

            return false;

         }

         auto psystem = dynamic_cast < ::apex::system * >(::platform::current_system());

         auto strManifest = psystem ? manifest(scopedstrArchiveName, memoryArchive) : ::string();

         if (!psystem || !psystem->crypto()->verify_ed25519(::block(strManifest.c_str(), (memsize) strManifest.length()), memorySignature, memoryKey))
         {

            strReason = "the archive's signature does not match the configured key";

            return false;

         }

         return true;

      }


      bool entry_name_is_safe(const ::scoped_string & scopedstrName)
      {

         std::string_view str(scopedstrName.m_begin, (size_t) scopedstrName.length());

         if (str.empty() || str.front() == '/' || str.front() == '\\' || str.find(':') != str.npos || str.find('\0') != str.npos)
         {

            return false;

         }

         size_t iStart = 0;

         while (iStart <= str.size())
         {

            auto iEnd = str.find_first_of("/\\", iStart);

            iEnd = iEnd == str.npos ? str.size() : iEnd;

            if (str.substr(iStart, iEnd - iStart) == "..")
            {

               return false;

            }

            iStart = iEnd + 1;

         }

         return true;

      }


      ::pointer < ::folder > open_checked(::particle * pparticleOwner, const ::memory & memoryArchive, const char * pszFolderKind, ::string & strReason)
      {

         auto psystem = ::platform::current_system();

         if (!psystem || !psystem->folder_factory())
         {

            strReason = "no ZIP folder component is available";

            return {};

         }

         ::pointer < ::folder > pfolder;

         try
         {

            auto pfile = ::pointer < ::memory_file >::adopt(new ::memory_file(memoryArchive.data(), memoryArchive.size()));

            ::factory::__øconstruct(pparticleOwner, psystem->folder_factory(), pfolder);

            pfolder->open(pfile, 2);

         }
         catch (const ::exception &)
         {

            strReason = "the archive is no ZIP archive";

            return {};

         }

         if (!entries_acceptable(pfolder, pszFolderKind, strReason))
         {

            return {};

         }

         return pfolder;

      }


   } // namespace signed_archive


} // namespace apex
