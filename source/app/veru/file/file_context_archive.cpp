#include "veru/file/file_context.h"

#include "veru/crypto/crypto.h"
#include "veru/exception/exception.h"
#include "veru/factory/construct.h"
#include "veru/file/file.h"
#include "veru/file/folder.h"
#include "veru/file/open_flags.h"
#include "veru/function/callable_function.h"
#include "veru/memory/memory.h"
#include "veru/payload/payload.h"
#include "veru/string/string.h"

#include <cctype>
#include <string>


namespace
{


   constexpr memsize HASH_BLOCK_SIZE = 0x40000;


   bool ends_with_exe(const char * pszName)
   {

      std::string str(pszName);

      if (str.size() < 4)
      {

         return false;

      }

      auto strEnd = str.substr(str.size() - 4);

      for (auto & ch : strEnd)
      {

         ch = (char) ::tolower((unsigned char) ch);

      }

      return strEnd == ".exe";

   }


   bool same_hex(const ::string & strA, const ::string & strB)
   {

      return strA.length() == strB.length() && ::string_order_ci(strA.c_str(), strB.c_str(), strA.length()) == 0;

   }


} // namespace


::string file_context::hash_hex(const ::payload & payloadFile, int iAlgorithm)
{

   auto pfile = open_file(payloadFile, ::file::e_open_read | ::file::e_open_share_deny_none | ::file::e_open_binary);

   if (!pfile)
   {

      return {};

   }

   ::pointer < ::crypto::crypto > pcrypto;

   ::factory::__øconstruct(this, factory_map(), pcrypto);

   auto phasher = pcrypto->create_hasher(iAlgorithm);

   if (!phasher)
   {

      throw ::exception(::error_bad_argument, "hash_hex: no such algorithm");

   }

   ::memory memory;

   memory.set_size(HASH_BLOCK_SIZE);

   while (auto iRead = pfile->read(memory.data(), HASH_BLOCK_SIZE))
   {

      phasher->update(::block(memory.data(), iRead));

   }

   return ::crypto::upper_hex(phasher->finish());

}


::string file_context::md5_hex(const ::payload & payloadFile)
{

   return hash_hex(payloadFile, ::crypto::e_hash_md5);

}


void file_context::throw_nessie()
{

   throw ::exception(::error_failed, "nessie");

}


::pointer < ::folder > file_context::open_archive_folder(const ::file::path & pathArchive, unsigned int eopen)
{

   if (eopen & ::file::e_open_read)
   {

      return open_zip_reader(pathArchive);

   }

   if (!(eopen & ::file::e_open_write))
   {

      return {};

   }

   auto pwriter = get_writer(::payload(::string(pathArchive)), ::file::e_open_create | ::file::e_open_binary | ::file::e_open_defer_create_directory);

   ::pointer < ::folder > pfolder;

   ::factory::__øconstruct(this, factory_map(), pfolder);

   pfolder->open_for_writing(pwriter);

   return pfolder;

}


::pointer < ::folder > file_context::open_zip_reader(const ::file::path & pathArchive)
{

   auto preader = get_reader(::payload(::string(pathArchive)), ::file::e_open_read | ::file::e_open_binary);

   if (!preader || !preader->is_opened())
   {

      throw ::exception(::error_failed, "unzip: the archive cannot be read");

   }

   ::pointer < ::folder > pfolder;

   ::factory::__øconstruct(this, factory_map(), pfolder);

   pfolder->open(preader, 2);

   return pfolder;

}


void file_context::unzip_to_folder(const ::file::path & pathFolder, const ::file::path & pathArchive, const ::function < bool(const ::file::path &) > & functionFilter)
{

   auto pfolder = open_zip_reader(pathArchive);

   pfolder->extract(pathFolder, 0, 0, 0, functionFilter);

}


::file::path file_context::unzip_executable(const ::file::path & pathArchive, const ::scoped_string & scopedstrSha256)
{

   auto pfolder = open_zip_reader(pathArchive);

   ::string strMember;

   pfolder->locate(::function_of < bool(const char *) >([&strMember](const char * pszName)
   {

      if (!ends_with_exe(pszName))
      {

         return false;

      }

      strMember = pszName;

      return true;

   }));

   if (strMember.is_empty())
   {

      return {};

   }

   // A program from a downloaded archive is written only once its bytes are the pinned ones.
   ::memory memory;

   pfolder->read_file(memory, strMember);

   ::pointer < ::crypto::crypto > pcrypto;

   ::factory::__øconstruct(this, factory_map(), pcrypto);

   auto phasher = pcrypto->create_hasher(::crypto::e_hash_sha256);

   phasher->update(memory);

   if (!same_hex(::crypto::upper_hex(phasher->finish()), ::string(scopedstrSha256)))
   {

      trace_warning_format("unzip_executable: \"%s\" is not the pinned program", strMember.c_str());

      return {};

   }

   auto strName = ::string(pathArchive.name());

   std::string strTitle(strName.c_str(), (size_t) strName.length());

   strTitle = strTitle.substr(0, strTitle.find('.'));

   auto pathTarget = pathArchive.folder() / ::string(strTitle.c_str(), (long long) strTitle.size());

   return pfolder->extract_first(pathTarget, ".exe");

}
