#include "folder_zip/folder.h"

#include "folder_zip/archive_stream.h"
#include "folder_zip/dos_time.h"
#include "folder_zip/file.h"
#include "folder_zip/member_name.h"
#include "veru/exception/exception.h"
#include "veru/file/listing.h"
#include "veru/function/callable_function.h"
#include "veru/heap/critical_section.h"
#include "veru/memory/memory.h"
#include "veru/string_array/string_array.h"
#include "veru/task/time.h"

#include <minizip/unzip.h>
#include <minizip/zip.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <algorithm>
#include <unordered_map>
#include <vector>


namespace
{


   constexpr memsize g_iAddFileChunk = 262'144;
   constexpr memsize g_iReadFileChunk = 65'536;


   unzFile unzip_of(void * p)
   {
      return (unzFile) p;
   }


   // The whole name, however long: a cut name could match another member.
   bool current_member_name(unzFile punzip, std::string & strName, unz_file_info64 * pinfo = nullptr)
   {
      unz_file_info64 info{};
      if (unzGetCurrentFileInfo64(punzip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK)
      {
         return false;
      }
      std::vector < char > buffer(info.size_filename + 1);
      if (unzGetCurrentFileInfo64(punzip, &info, buffer.data(), (uLong) buffer.size(), nullptr, 0, nullptr, 0) != UNZ_OK)
      {
         return false;
      }
      strName.assign(buffer.data(), info.size_filename);
      if (pinfo)
      {
         *pinfo = info;
      }
      return true;
   }


   void set_modification_time(const std::filesystem::path & path, unsigned int uDosDate)
   {
      auto timeSystem = std::chrono::system_clock::from_time_t(::folder_zip::time_of_dos_date(uDosDate));
      std::error_code errorcode;
      // The file clock's epoch is the library's own: go through the present moment of both clocks.
      auto timeFile = std::filesystem::file_time_type::clock::now() + std::chrono::duration_cast < std::filesystem::file_time_type::duration >(timeSystem - std::chrono::system_clock::now());
      std::filesystem::last_write_time(path, timeFile, errorcode);
   }


   // Extraction writes through no link: a link inside the target could point anywhere.
   void check_no_link_on_the_way(const std::filesystem::path & pathTarget, const std::string & strRelative)
   {
      auto path = pathTarget;
      for (auto & component : std::filesystem::path(strRelative))
      {
         path /= component;
         std::error_code errorcode;
         if (std::filesystem::is_symlink(std::filesystem::symlink_status(path, errorcode)))
         {
            throw ::exception(::error_bad_argument, ::string("zip extraction would write through a link: ") + ::string(path.string().c_str()));
         }
      }
   }


   ::string zip_text(const std::string & str)
   {
      return ::string(str.data(), (long long) str.size());
   }


   std::filesystem::path filesystem_path_of(const ::file::path & path)
   {
      return std::filesystem::u8path(std::string(path.m_begin, (size_t) path.length()));
   }


} // namespace


namespace folder_zip
{


   // A lookup by name scans the directory once, not once per member read: reading every
   // member of a large archive stays linear.
   struct member_index
   {
      std::unordered_map < std::string, unz64_file_pos > m_mapEntry;
   };


   folder::folder()
   {

      ::new_critical_section(&m_pcriticalsectionMembers);

   }


   folder::~folder()
   {

      close_reading();

      close_writing();

      ::delete_critical_section(m_pcriticalsectionMembers);

   }


   void folder::enter_members()
   {

      ::enter_critical_section(m_pcriticalsectionMembers);

   }


   void folder::leave_members()
   {

      ::leave_critical_section(m_pcriticalsectionMembers);

   }


   void folder::open(::pointer < ::file::file > pfile, int)
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionMembers);

      close_reading();

      m_pfileReading = pfile;

      m_pstreamReading = new ::folder_zip::archive_stream{ m_pfileReading.m_p, 0 };

      zlib_filefunc64_def def{};

      ::folder_zip::fill_archive_functions(&def, m_pstreamReading);

      m_punzip = unzOpen2_64(m_pstreamReading, &def);

      if (!m_punzip)
      {

         throw ::exception(::error_failed, "zip::folder::open the file is not a ZIP archive");

      }

   }


   void folder::close_reading()
   {

      delete m_pmemberindex;

      m_pmemberindex = nullptr;

      if (m_punzip)
      {

         unzCloseCurrentFile(unzip_of(m_punzip));

         unzClose(unzip_of(m_punzip));

         m_punzip = nullptr;

      }

      delete m_pstreamReading;

      m_pstreamReading = nullptr;

      m_pfileReading.release();

   }


   void folder::close_writing()
   {

      if (m_pzip)
      {

         if (zipClose((zipFile) m_pzip, "zipFile") != ZIP_OK)
         {

            trace_text(e_trace_level_error, "zipClose failed: the archive is incomplete");

         }

         m_pzip = nullptr;

      }

      delete m_pstreamWriting;

      m_pstreamWriting = nullptr;

      m_pfileWriting.release();

   }


   bool folder::locate(const ::function < bool(const char *) > & functionPredicate)
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionMembers);

      if (!m_punzip)
      {

         throw ::exception(::error_wrong_state);

      }

      auto punzip = unzip_of(m_punzip);

      std::string strName;

      for (int iResult = unzGoToFirstFile(punzip); iResult == UNZ_OK; iResult = unzGoToNextFile(punzip))
      {

         if (!current_member_name(punzip, strName))
         {

            return false;

         }

         if (functionPredicate(strName.c_str()))
         {

            return true;

         }

      }

      return false;

   }


   void folder::index_members()
   {

      auto punzip = unzip_of(m_punzip);

      m_pmemberindex = new ::folder_zip::member_index;

      std::string strName;

      for (int iResult = unzGoToFirstFile(punzip); iResult == UNZ_OK; iResult = unzGoToNextFile(punzip))
      {

         unz64_file_pos pos{};

         // Entries past an unreadable one stay out of reach, as for a scan.
         if (!current_member_name(punzip, strName) || unzGetFilePos64(punzip, &pos) != UNZ_OK)
         {

            return;

         }

         // The first of two equal names is the one found.
         m_pmemberindex->m_mapEntry.emplace(::folder_zip::member_name_key(strName.c_str()), pos);

      }

   }


   bool folder::locate_name(const ::string & strName)
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionMembers);

      if (!m_punzip)
      {

         throw ::exception(::error_wrong_state);

      }

      if (!m_pmemberindex)
      {

         index_members();

      }

      if (std::memchr(strName.m_begin, 0, (size_t) strName.length()))
      {

         return false;

      }

      auto it = m_pmemberindex->m_mapEntry.find(::folder_zip::member_name_key(strName.c_str()));

      if (it == m_pmemberindex->m_mapEntry.end())
      {

         return false;

      }

      auto pos = it->second;

      return unzGoToFilePos64(unzip_of(m_punzip), &pos) == UNZ_OK;

   }


   bool folder::locate_file(const ::scoped_string & scopedstrPath)
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionMembers);

      m_iCurrentMemberState = -1;

      auto strName = ::folder_zip::member_file_name(scopedstrPath);

      if (!locate_name(strName))
      {

         std::string strBackslash(strName.m_begin, (size_t) strName.length());

         for (auto & ch : strBackslash)
         {

            if (ch == '/')
            {

               ch = '\\';

            }

         }

         strName = zip_text(strBackslash);

         if (!locate_name(strName))
         {

            trace_text(e_trace_level_information, ::string("The file \"") + strName + ::string("\" wasn't find in the zip folder."));

            return false;

         }

      }

      if (!open_current_member())
      {

         return false;

      }

      m_iCurrentMemberState = 0;

      m_strCurrentMemberName = strName;

      return true;

   }


   bool folder::open_current_member()
   {

      auto punzip = unzip_of(m_punzip);

      if (unzOpenCurrentFile(punzip) != UNZ_OK)
      {

         return false;

      }

      unz_file_info64 info{};

      std::string strName;

      unz64_file_pos pos{};

      if (!current_member_name(punzip, strName, &info) || unzGetFilePos64(punzip, &pos) != UNZ_OK)
      {

         return false;

      }

      m_memberinfo.m_iUncompressedSize = (long long) info.uncompressed_size;

      m_memberinfo.m_uDosDate = (unsigned int) info.dosDate;

      m_memberinfo.m_uDirectoryOffset = pos.pos_in_zip_directory;

      m_memberinfo.m_uFileNumber = pos.num_of_file;

      m_uOpening++;

      return true;

   }


   unsigned long long folder::reopen_member(const ::folder_zip::member_info & memberinfo)
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionMembers);

      if (!m_punzip)
      {

         throw ::exception(::error_wrong_state);

      }

      unz64_file_pos pos{ memberinfo.m_uDirectoryOffset, memberinfo.m_uFileNumber };

      if (unzGoToFilePos64(unzip_of(m_punzip), &pos) != UNZ_OK || !open_current_member())
      {

         throw ::exception(::error_failed, "zip::folder the member cannot be opened again");

      }

      return m_uOpening;

   }


   bool folder::locate_folder(const ::scoped_string & scopedstrPath)
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionMembers);

      auto strFolder = ::folder_zip::member_folder_name(scopedstrPath);

      if (strFolder.is_empty())
      {

         throw ::exception(::error_bad_argument);

      }

      return locate(::function_of < bool(const char *) >([&strFolder](const char * pszName)
      {

         return ::folder_zip::member_name_begins(pszName, strFolder);

      }));

   }


   bool folder::has_sub_folder(const ::scoped_string & scopedstrPath)
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionMembers);

      auto strFolder = ::folder_zip::member_folder_name(scopedstrPath);

      if (strFolder.is_empty())
      {

         throw ::exception(::error_bad_argument);

      }

      return locate(::function_of < bool(const char *) >([&strFolder](const char * pszName)
      {

         return ::folder_zip::member_name_begins(pszName, strFolder) && std::strchr(pszName + strFolder.length(), '/') != nullptr;

      }));

   }


   ::pointer < ::file::file > folder::get_file(const ::scoped_string & scopedstrPath)
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionMembers);

      if (std::string(scopedstrPath.m_begin, (size_t) scopedstrPath.length()).find("-256.png") != std::string::npos)
      {

         trace_text(e_trace_level_information, "-256.png");

      }

      if (!locate_file(scopedstrPath))
      {

         return {};

      }

      return get_current_file();

   }


   ::pointer < ::file::file > folder::get_current_file()
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionMembers);

      auto pfile = ::pointer < ::folder_zip::file >::initialize_new(this, new ::folder_zip::file());

      pfile->m_pfolder = this;

      pfile->m_memberinfo = m_memberinfo;

      pfile->m_uOpening = m_uOpening;

      pfile->m_estatus = ::success;

      pfile->set_flag(e_flag_success);

      return pfile;

   }


   void folder::read_file(::memory & memory, const ::scoped_string & scopedstrPath)
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionMembers);

      memory.set_size(0);

      auto pfile = get_file(scopedstrPath);

      if (!pfile || !pfile->has_flag(e_flag_success))
      {

         return;

      }

      // The recorded size is the archive's claim: storage grows with the bytes that really come,
      // doubling, so that a large member is read in linear time (a fixed growth step copied it
      // again and again: a 50 MB member read at 0.4 MB/s).
      memsize iTotal = 0;

      while (true)
      {

         if (iTotal + g_iReadFileChunk > memory.size())
         {

            memory.set_size(std::max(memory.size() * 2, iTotal + g_iReadFileChunk));

         }

         auto iRead = pfile->read(memory.data() + iTotal, g_iReadFileChunk);

         if (iRead <= 0)
         {

            break;

         }

         iTotal += iRead;

      }

      memory.set_size(iTotal);

   }


   bool folder::enumerate(::file::listing & listing)
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionMembers);

      if (!m_punzip)
      {

         throw ::exception(::error_wrong_state);

      }

      if (listing.m_pathCurrentFolder.is_empty())
      {

         listing.m_pathCurrentFolder = listing.m_pathFolder;

         listing.set_enumerator(this);

      }

      auto strPrefix = ::folder_zip::member_folder_name(listing.m_pathCurrentFolder);

      bool bWholeSubtree = listing.m_uchOption != 0;

      auto punzip = unzip_of(m_punzip);

      std::vector < std::pair < std::string, long long > > members;

      std::string strName;

      unz_file_info64 info{};

      for (int iResult = unzGoToFirstFile(punzip); iResult == UNZ_OK; iResult = unzGoToNextFile(punzip))
      {

         if (!current_member_name(punzip, strName, &info))
         {

            break;

         }

         members.emplace_back(strName, (long long) info.uncompressed_size);

      }

      for (auto & [strMember, iSize] : members)
      {

         if (!::folder_zip::member_name_begins(strMember.c_str(), strPrefix))
         {

            continue;

         }

         std::string strRelative = strMember.substr((size_t) strPrefix.length());

         auto iSlash = strRelative.find('/');

         if (!bWholeSubtree && iSlash != std::string::npos && iSlash + 1 != strRelative.size())
         {

            continue;

         }

         if (strRelative.empty())
         {

            continue;

         }

         bool bFolder = strRelative.back() == '/' || strRelative.back() == '\\'
            || (strRelative.size() >= 4 && strRelative.compare(strRelative.size() - 4, 4, ".zip") == 0);

         while (!strRelative.empty() && (strRelative.back() == '/' || strRelative.back() == '\\'))
         {

            strRelative.pop_back();

         }

         ::file::path path(strPrefix + zip_text(strRelative));

         path.m_iRelativeStart = strPrefix.length();

         path.m_iSize = iSize;

         path.m_eflag = bFolder ? ::file::e_flag_folder : ::file::e_flag_file;

         listing.add_enumerated_path(path);

      }

      return true;

   }


   long long folder::stored_member_names(::string_array & straName)
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionMembers);

      if (!m_punzip)
      {

         throw ::exception(::error_wrong_state);

      }

      auto punzip = unzip_of(m_punzip);

      long long iTotal = 0;

      std::string strName;

      unz_file_info64 info{};

      for (int iResult = unzGoToFirstFile(punzip); iResult == UNZ_OK; iResult = unzGoToNextFile(punzip))
      {

         if (!current_member_name(punzip, strName, &info))
         {

            throw ::exception(::error_failed, "zip member name cannot be read");

         }

         straName.add(zip_text(strName));

         // The claims are the archive's: a forged one must not wrap the total round.
         auto uMost = (ZPOS64_T) std::numeric_limits < long long >::max() - (ZPOS64_T) iTotal;

         iTotal = info.uncompressed_size >= uMost ? std::numeric_limits < long long >::max() : iTotal + (long long) info.uncompressed_size;

      }

      return iTotal;

   }


   ::file::listing folder::whole_listing()
   {

      ::file::listing listing;

      listing.m_uchOption = 1;

      enumerate(listing);

      return listing;

   }


   void folder::write_member(const ::file::path & pathTarget, const ::string & strRelative, const ::memory & memory)
   {

      auto pathFolder = filesystem_path_of(pathTarget);

      std::string strSafe(strRelative.m_begin, (size_t) strRelative.length());

      check_no_link_on_the_way(pathFolder, strSafe);

      auto path = pathFolder / std::filesystem::u8path(strSafe);

      std::filesystem::create_directories(path.parent_path());

      std::ofstream stream(path, std::ios::binary | std::ios::trunc);

      if (memory.size() > 0)
      {

         stream.write((const char *) memory.data(), (std::streamsize) memory.size());

      }

      stream.close();

      if (!stream)
      {

         throw ::exception(::error_io, ::string("zip extraction could not write ") + ::string(path.string().c_str()));

      }

      set_modification_time(path, m_memberinfo.m_uDosDate);

   }


   void folder::extract(const ::file::path & pathTarget, int, int, int, const ::function < bool(const ::file::path &) > & functionFilter)
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionMembers);

      std::vector < std::string > straMember;

      locate(::function_of < bool(const char *) >([&straMember](const char * pszName)
      {

         straMember.emplace_back(pszName);

         return false;

      }));

      struct planned { std::string m_strMember; ::string m_strRelative; bool m_bFolder; };

      std::vector < planned > plan;

      for (auto & strMember : straMember)
      {

         size_t iStart = 0;

         int iSkip = m_iLeadingFoldersToSkip;

         for (; iSkip > 0 && iStart != std::string::npos; iSkip--)
         {

            iStart = strMember.find_first_of("/\\", iStart);

            iStart = iStart == std::string::npos ? iStart : iStart + 1;

         }

         if (iStart == std::string::npos)
         {

            continue;

         }

         auto strRemaining = zip_text(strMember.substr(iStart));

         if (functionFilter.is_set() && !functionFilter(::file::path(strRemaining)))
         {

            continue;

         }

         ::string strRelative;

         bool bFolder = !strMember.empty() && (strMember.back() == '/' || strMember.back() == '\\');

         if (bFolder && strMember.find_first_not_of("/\\", iStart) == std::string::npos)
         {

            continue;

         }

         if (!::folder_zip::safe_relative_name(strRemaining, strRelative))
         {

            throw ::exception(::error_bad_argument, ::string("zip member name leaves the target folder: ") + zip_text(strMember));

         }

         plan.push_back({ strMember, strRelative, bFolder });

      }

      ::memory memory;

      for (auto & step : plan)
      {

         if (step.m_bFolder)
         {

            auto pathFolder = filesystem_path_of(pathTarget);

            check_no_link_on_the_way(pathFolder, std::string(step.m_strRelative.m_begin, (size_t) step.m_strRelative.length()));

            std::filesystem::create_directories(pathFolder / std::filesystem::u8path(std::string(step.m_strRelative.m_begin, (size_t) step.m_strRelative.length())));

            continue;

         }

         read_file(memory, zip_text(step.m_strMember));

         if (m_iCurrentMemberState != 0)
         {

            throw ::exception(::error_failed, ::string("zip member cannot be read: ") + zip_text(step.m_strMember));

         }

         write_member(pathTarget, step.m_strRelative, memory);

      }

   }


   ::file::path folder::extract_first(const ::file::path & pathTarget, const ::scoped_string & scopedstrEnding)
   {

      ::heap::critical_section_guard guard(m_pcriticalsectionMembers);

      ::string strEnding(scopedstrEnding);

      for (auto & path : whole_listing())
      {

         if (!::folder_zip::member_name_ends(path, strEnding))
         {

            continue;

         }

         ::string strRelative;

         if (!::folder_zip::safe_relative_name(path, strRelative))
         {

            throw ::exception(::error_bad_argument, ::string("zip member name leaves the target folder: ") + path);

         }

         ::memory memory;

         read_file(memory, path);

         if (memory.size() <= 0)
         {

            throw ::exception(::error_failed);

         }

         write_member(pathTarget, strRelative, memory);

         return pathTarget / strRelative;

      }

      return {};

   }


   void folder::open_for_writing(::pointer < ::file::file > pfile)
   {

      close_writing();

      m_pfileWriting = pfile;

      m_pstreamWriting = new ::folder_zip::archive_stream{ m_pfileWriting.m_p, 0 };

      zlib_filefunc64_def def{};

      ::folder_zip::fill_archive_functions(&def, m_pstreamWriting);

      m_pzip = zipOpen2_64(m_pstreamWriting, APPEND_STATUS_CREATE, nullptr, &def);

      if (!m_pzip)
      {

         close_writing();

         throw ::exception(::error_failed, "zipOpen");

      }

   }


   void folder::add_file(const ::string & strName, ::file::file * pfile)
   {

      if (!m_pzip)
      {

         throw ::exception(::error_wrong_state);

      }

      ::veru::time timeModification;

      pfile->get_file_time(nullptr, nullptr, &timeModification);

      std::time_t t = (std::time_t) timeModification.m_iSecond;

      std::tm tmLocal{};

      auto ptm = std::localtime(&t);

      if (ptm)
      {

         tmLocal = *ptm;

      }

      zip_fileinfo fileinfo{};

      fileinfo.tmz_date.tm_sec = (uInt) tmLocal.tm_sec;
      fileinfo.tmz_date.tm_min = (uInt) tmLocal.tm_min;
      fileinfo.tmz_date.tm_hour = (uInt) tmLocal.tm_hour;
      fileinfo.tmz_date.tm_mday = (uInt) tmLocal.tm_mday;
      fileinfo.tmz_date.tm_mon = (uInt) tmLocal.tm_mon;
      fileinfo.tmz_date.tm_year = (uInt) (tmLocal.tm_year + 1900);

      if (ptm && tmLocal.tm_year >= 80 && tmLocal.tm_year <= 207)
      {

         unsigned int uDate = (unsigned int) (((tmLocal.tm_year - 80) << 9) | ((tmLocal.tm_mon + 1) << 5) | tmLocal.tm_mday);

         unsigned int uTime = (unsigned int) ((tmLocal.tm_hour << 11) | (tmLocal.tm_min << 5) | (tmLocal.tm_sec / 2));

         fileinfo.dosDate = (uLong) (uDate << 16 | uTime);

      }

      auto pzip = (zipFile) m_pzip;

      if (zipOpenNewFileInZip3_64(pzip, strName.c_str(), &fileinfo, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, Z_DEFAULT_COMPRESSION, 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY, nullptr, 0, 0) != ZIP_OK)
      {

         throw ::exception(::error_failed, "zipOpenNewFileInZip3");

      }

      std::vector < unsigned char > buffer((size_t) g_iAddFileChunk);

      while (true)
      {

         auto iRead = pfile->read(buffer.data(), g_iAddFileChunk);

         if (iRead <= 0)
         {

            break;

         }

         if (zipWriteInFileInZip(pzip, buffer.data(), (unsigned int) iRead) != ZIP_OK)
         {

            zipCloseFileInZip(pzip);

            throw ::exception(::error_failed, "zipWriteInFileInZip");

         }

      }

      if (zipCloseFileInZip(pzip) != ZIP_OK)
      {

         throw ::exception(::error_failed, "zipCloseFileInZip");

      }

   }


} // namespace folder_zip
