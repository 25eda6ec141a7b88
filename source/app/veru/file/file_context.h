#pragma once


#include "veru/file/file_context_interface.h"
#include "veru/file/path.h"
#include "veru/function/function.h"


class directory_context;
class directory_system;
class file_system;
class property_set;
namespace platform { class http; }
class payload;
class memory;
class block;
class folder;
struct critical_section;
namespace file { class path; class path_array; class file_status; }


// The file services of a context: files named by a payload, opened by the path's scheme,
// read and written whole.
class file_context :
   public ::file_context_interface
{
public:


   // The nesting of ".uniform_resource_locator" files followed at most.
   static constexpr int LOCATOR_DEPTH_LIMIT = 8;
   // Levels of two-digit folders of the dated file tree.
   static constexpr int TIME_SQUARE_LEVELS = 24;
   static constexpr int UNIQUE_TIME_PATH_LIMIT = 1000;


   // The directory service, linked by whoever makes the context's services; a default one
   // is used while none is.
   ::directory_system * m_pdirectorysystem = nullptr;
   ::file_system * m_pfilesystem = nullptr;
   // The trash and cache folders; linked by the owner (no default).
   ::directory_context * m_pdirectorycontext = nullptr;
   // The web fetches; a default HTTP client while none is linked.
   ::platform::http * m_phttp = nullptr;
   ::file::path m_pathUploadFolder = "C:\\upload";
   ::file::path m_pathUploadCollisionLog = "C:\\zv8\\toomuchuploads.txt";


   // Tries of a name, in trash and create_upload_file, before giving up.
   static constexpr int FREE_NAME_LIMIT = 1000;
   static constexpr int UPLOAD_COUNTER_LIMIT = 4096;
   // Waits of 100 ms for another thread's fetch of the same address.
   static constexpr int WEB_BUSY_WAIT_LIMIT = 600;


   // The resource archive, opened once and kept; the lock guards the opening and its flags.
   ::pointer < ::folder > m_pfolderResource;
   bool m_bResourceFolderAttempted = false;
   bool m_bResourceMemoryAttempted = false;
   ::memory * m_pmemoryResource = nullptr;
   ::critical_section * m_pcriticalsectionResource = nullptr;


   file_context();
   ~file_context() override;


   // The resource archive (resource_archive.cpp). A platform without executable resources
   // loads the bytes into m_pmemoryResource from load_resource_memory.
   virtual void load_resource_memory();
   // The archive's bytes, not copied; empty when there are none.
   virtual ::block resource_block();
   // Null when the archive cannot be opened; the first answer stands for good.
   virtual ::folder * resource_folder();
   // A copy of the member in memory, open and at its start; empty for a missing member or a folder.
   virtual ::pointer < ::file::file > create_resource_file(const ::scoped_string & scopedstrPath);
   virtual ::memory resource_memory(const ::scoped_string & scopedstrPath);
   // e_type_file, e_type_directory or e_type_doesnt_exist.
   virtual unsigned int resource_type(const ::scoped_string & scopedstrPath);


   // The file's lines without their line ends; an empty array when it cannot be read.
   virtual ::string_array lines(const ::payload & payloadFile);

   // The file's bytes; empty when it cannot be read.
   virtual ::memory read_whole_file(const ::file::path & path);


   // Opening by path scheme. The caller's flag word is never changed; every opener gets a copy.
   ::pointer < ::file::file > open_file(const ::payload & payloadFile, unsigned int eopen, ::pointer < ::file::exception > * pexception) override;
   ::pointer < ::file::file > open_file(const ::payload & payloadFile, unsigned int eopen);
   virtual ::pointer < ::file::file > get_file(const ::payload & payloadFile, unsigned int eopen, ::pointer < ::file::exception > * pexception);
   virtual ::pointer < ::file::file > get_reader(const ::payload & payloadFile, unsigned int eopen = 0);
   virtual ::pointer < ::file::file > get_shared_reader(const ::payload & payloadFile, unsigned int eopen = 0);
   virtual ::pointer < ::file::file > get_writer(const ::payload & payloadFile, unsigned int eopen = 0);
   // The platform file, opened; it decides itself whether a failure raises.
   virtual ::pointer < ::file::file > get_local_file(const ::file::path & path, unsigned int eopen, ::pointer < ::file::exception > * pexception);
   virtual ::pointer < ::file::file > open_local_file(::file::path path, unsigned int eopen);
   // No scheme is routed here in this system: empty.
   virtual ::pointer < ::file::file > protocol_get_file(const ::scoped_string & scopedstrScheme, const ::file::path & path, unsigned int eopen, ::pointer < ::file::exception > * pexception);
   virtual ::pointer < ::file::file > resource_get_file(const ::file::path & path);
   // "data:" media type ";base64," text: the decoded bytes; empty for any other form.
   virtual ::pointer < ::file::file > data_get_file(const ::scoped_string & scopedstr);
   // Read-only. Only the body of a complete 2xx answer is returned and cached (written beside
   // and renamed into place); a failed fetch gives an empty pointer and caches nothing.
   virtual ::pointer < ::file::file > http_get_file(const ::file::path & path, unsigned int eopen);
   // cache folder / scheme_ / host_port / ... .cache; bytes that would make two addresses share
   // a name ("_", "%", a later ":" or "?", names of dots only) are %XX-escaped. Raises when the
   // result would not lie under the cache folder.
   virtual ::file::path web_cache_path(const ::scoped_string & scopedstrUrl);
   ::platform::http * http_service();
   // The path as the context resolves it for opening (resources and links); unchanged without one.
   virtual ::file::path defer_process_path(const ::file::path & path);


   // Whole-file reading. A path that gives no file raises, as the writes do.
   virtual ::string as_string(const ::payload & payloadFile);
   virtual ::memory as_memory(const ::payload & payloadFile);
   virtual void read_memory(const ::payload & payloadFile, ::memory & memory);
   // Up to iCount bytes from iStart; -1 on failure when bNoException.
   virtual long long read_block(const ::payload & payloadFile, void * p, long long iStart, long long iCount, bool bNoException);
   virtual ::memory beginning_as_memory(const ::payload & payloadFile, long long iSize, bool bNoException);
   virtual void read_lines(::string_array & stra, const ::payload & payloadFile, bool bKeepEmpty, bool bNoException);
   // An empty payload for a blank file; parse failures pass to the caller.
   virtual ::payload as_json(const ::payload & payloadFile);
   // Never raises: a text the parser refuses gives the id atom 1.
   virtual ::payload as_network_payload(const ::payload & payloadFile);

   // Signed files: 00 x5, 01 x5, the lower-cased extensions, 01 x5, 00 x5, then the contents.
   virtual ::memory _005SignedMemory(const ::file::path & path);
   virtual ::memory as_signed_memory(const ::payload & payloadFile);
   virtual ::string as_signed_string(const ::payload & payloadFile);

   // Whole-file writing; a file that cannot be opened raises.
   virtual void put_text(const ::payload & payloadFile, const ::scoped_string & scopedstr);
   virtual void put_from_reader(const ::payload & payloadFile, ::file::file * preader);
   // The signature is built before the file is opened: a path without an extension leaves
   // an existing file as it was.
   virtual void put_signed_text(const ::payload & payloadFile, const ::scoped_string & scopedstr);
   virtual void put_signed_string(const ::payload & payloadFile, const ::string & str);
   virtual void put_text_crlf(const ::payload & payloadFile, const ::scoped_string & scopedstr);
   virtual void put_text_utf8(const ::payload & payloadFile, const ::string & str);
   virtual void append_text(const ::payload & payloadFile, const ::scoped_string & scopedstr);

   // Applies the status's attributes and times to the file; the platform's (interface_only here).
   virtual void set_status(const ::file::path & path, const ::file::file_status & filestatus);

   // Bit 0 of the kind with the file or remote-element bit; an empty path that is not
   // required is no file.
   virtual bool is_file(const ::file::path & path);
   // Under the thread archive flag, a path with ".zip:" in it: e_type_doesnt_exist, or the bare
   // status 0x80000034 when the archive part is a file. Else e_type_none (the local queries decide).
   virtual unsigned int get_scheme_type(const ::file::path & path, long long iOptions);
   virtual unsigned int safe_get_scheme_type(const ::file::path & path, long long iOptions);
   virtual unsigned int get_type(const ::file::path & path, long long iOptions);
   virtual unsigned int safe_get_type(const ::file::path & path, long long iOptions);
   virtual void transfer(::file::file * pfileDestination, ::file::file * pfileSource);
   // The platform's (interface_only here).
   virtual ::payload length(const ::file::path & path, ::payload * ppayloadA, ::payload * ppayloadB);
   virtual ::payload length(const ::file::path & path);
   virtual ::file::path module_path();
   // The file in the configuration folder as text; empty (traced) when it cannot be read.
   virtual ::string get_configuration_text(const ::scoped_string & scopedstrName);
   // False when a file is there and stays (no overwrite, or it cannot be erased).
   virtual bool create_empty_file(const ::file::path & path, bool bOverwrite);
   // Each line ends in "\r\n".
   virtual void put_lines_with_bom(const ::file::path & path, const ::string_array & stra, bool & bByteOrderMark);

   // The platform's (interface_only here). move replaces an existing target; move_if_free
   // never does and answers false when the target is taken.
   virtual void move(const ::file::path & pathNew, const ::file::path & pathExisting);
   virtual bool move_if_free(const ::file::path & pathNew, const ::file::path & pathExisting);
   virtual void erase(const ::file::path & path);

   // Into the directory context's trash folder, never over anything there: a taken name
   // becomes name-1.ext, name-2.ext, ...; raises error_already_exists after FREE_NAME_LIMIT.
   virtual void trash(const ::file::path & path);
   virtual void trash(const ::file::path_array & patha);
   // Renames the folder's entries; a new name that is taken is left as it is, traced.
   virtual void replace_in_names(const ::file::path & pathFolder, const ::scoped_string & scopedstrNew, const ::scoped_string & scopedstrOld);
   // Within one folder only (else raises).
   virtual void rename(const ::file::path & pathNew, const ::file::path & pathOld);
   // A failed rename erases the source, then raises.
   virtual void rename_or_discard(const ::file::path & pathNew, const ::file::path & pathOld);

   // upload folder / Y/m/d/H/M/S (UTC) / counter %08x / name, the file created exclusively so
   // that no two callers share it; each taken name is logged. Raises after UPLOAD_COUNTER_LIMIT.
   virtual ::pointer < ::file::file > create_upload_file(const ::scoped_string & scopedstrName);
   virtual ::file::path onedrive_global_ini();
   // Empty without a readable global ini, or when its "cid" holds other than letters and digits.
   virtual ::file::path onedrive_settings_ini();
   virtual ::property_set get_ini(const ::payload & payloadFile);
   virtual void put_ini(const ::payload & payloadFile, const ::property_set & set);
   virtual ::property_set get_key_values(const ::payload & payloadFile);
   virtual void put_lines(const ::payload & payloadFile, const ::string_array & stra);
   virtual ::string_array get_lines(const ::payload & payloadFile);
   virtual void ensure_file_exists(const ::file::path & path);

   // Upper-case hexadecimal digest (crypto::enum_hash) of the contents; empty when the file
   // gives nothing to read.
   virtual ::string hash_hex(const ::payload & payloadFile, int iAlgorithm);
   virtual ::string md5_hex(const ::payload & payloadFile);
   // Always raises "nessie".
   virtual void throw_nessie();
   // The zip folder open on the archive for reading (e_open_read) or writing (e_open_write);
   // empty for neither.
   virtual ::pointer < ::folder > open_archive_folder(const ::file::path & pathArchive, unsigned int eopen);

   // Every member (that the predicate accepts); a member whose name would leave the folder
   // raises before anything is written.
   virtual void unzip_to_folder(const ::file::path & pathFolder, const ::file::path & pathArchive, const ::function < bool(const ::file::path &) > & functionFilter = {});
   // The first ".exe" member, under archive folder / archive title, kept only when its SHA-256
   // is the pinned one (upper- or lower-case hexadecimal); else nothing is left and the path is empty.
   virtual ::file::path unzip_executable(const ::file::path & pathArchive, const ::scoped_string & scopedstrSha256);


   // Every line end ("\r\n", "\n\r", "\r", "\n") made "\r\n".
   static ::string text_with_crlf_line_ends(const ::scoped_string & scopedstr);


   // Names. The extension is looked for in the last component only, and a final '.' is no
   // extension's start: "a.b/c" + "png" gives "a.b/c.png", "name." + "png" "name..png".
   virtual ::file::path with_extension(const ::file::path & path, const ::scoped_string & scopedstrExtension);
   virtual void set_extension(::file::path & path, const ::scoped_string & scopedstrExtension);
   virtual void remove_trailing_separators(::file::path & path);
   // -1, 0 or 1: the texts without trailing separators, letters compared without case.
   virtual int compare_paths(const ::file::path & path1, const ::file::path & path2);


   // Copies between any two paths the context opens (or files held open by the payloads); a
   // local file onto a local file goes through the file-system service. A folder is copied
   // as a tree, empty folders included. With bFailIfExists an existing target raises before
   // anything is written. eextract (0, 1, 2) says what happens to a ".zip" seen as a folder.
   virtual void copy(const ::payload & payloadTarget, const ::payload & payloadSource, bool bFailIfExists, int eextract);
   // source-copy-n (with "-" and the extension after it for files) for the first n from 1
   // to 100 under which nothing of any kind exists yet; empty when all are taken.
   virtual ::file::path copy_with_numbered_name(const ::file::path & pathSource);
   virtual ::file::path copy_to_folder(const ::file::path & pathFolder, const ::file::path & pathSource);


   // The dated file tree: 24 levels of folders "00".."99" under the directory context's time
   // folder, files title + two digits + extension in the last level. Every new file is created
   // exclusively, so no two callers are ever given the same one.
   //
   // The directory service's time folder, where unique_time_path and time_path name files.
   virtual ::file::path time_folder();
   virtual ::file::path defer_local_copy(const ::file::path & path);
   virtual ::pointer < ::file::file > create_dated_file(const ::scoped_string & scopedstrTitle, const ::scoped_string & scopedstrExtension);
   virtual ::pointer < ::file::file > create_writable_file(const ::file::path & path);
   // The highest leading two-digit number after the prefix, -1 for none; names that begin
   // with the prefix without two digits after it leave the list.
   virtual int highest_numbered_name(const ::scoped_string & scopedstrPrefix, ::file::path_array & patha);
   // time folder/name-n.extension for the first n below 1000 whose empty file this call
   // creates (exclusively, owner-only); empty when all are taken.
   virtual ::file::path unique_time_path(const ::scoped_string & scopedstrName, const ::scoped_string & scopedstrExtension);
   virtual ::file::path time_path(const ::scoped_string & scopedstrName);
   // The new empty file, or the empty path when it cannot be created (also when every
   // top-level number is used); "time square dir does not exist" when a level folder cannot be
   // made. A missing source of defer_local_copy raises, leaving no file behind.
   ::file::path dated_file_path(const ::scoped_string & scopedstrTitle, const ::scoped_string & scopedstrExtension);
   ::file::path time_square_path(const ::file::path & pathRoot, const ::scoped_string & scopedstrTitle, const ::scoped_string & scopedstrExtension);


protected:


   // The length of the archive part ("...zip:") of a path under the thread archive flag; -1 else.
   static long long archive_member_prefix_length(const ::file::path & path);

   ::directory_context * directory_context_or_throw();
   ::pointer < ::folder > open_zip_reader(const ::file::path & pathArchive);
   ::pointer < ::platform::http > m_phttpDefault;

   ::directory_system * directory_service();
   ::pointer < ::directory_system > m_pdirectorysystemDefault;
   ::file_system * file_system_service();
   ::pointer < ::file_system > m_pfilesystemDefault;

   unsigned int copy_source_kind(const ::payload & payloadSource);
   void copy_folder_tree(const ::file::path & pathTarget, const ::file::path & pathSource, bool bFailIfExists, int eextract);
   // A ZIP archive's members, the archive's own folders only in the full extraction (2).
   void copy_archive_tree(const ::file::path & pathTarget, const ::file::path & pathArchive, bool bFailIfExists, int eextract);
   void copy_file_contents(const ::payload & payloadTarget, const ::payload & payloadSource, bool bFailIfExists);


   // The http and https paths read for lines; nothing is fetched until the HTTP client
   // (certificate chain and host name checked, no plain-HTTP fallback) reads them.
   virtual ::string_array network_lines(const ::file::path & path);

   ::pointer < ::file::file > open_file_at_depth(const ::payload & payloadFile, unsigned int eopen, ::pointer < ::file::exception > * pexception, int iDepth);
   ::pointer < ::file::file > open_for_writing(const ::payload & payloadFile, unsigned int eopen);
   ::pointer < ::file::file > failed_placeholder_file(::e_status estatus);


};
