#pragma once


#include "veru/file/file_context_interface.h"
#include "veru/file/path.h"


class payload;
class memory;
namespace file { class path; class file_status; }


// The file services of a context: files named by a payload, opened by the path's scheme,
// read and written whole.
class file_context :
   public ::file_context_interface
{
public:


   // The nesting of ".uniform_resource_locator" files followed at most.
   static constexpr int LOCATOR_DEPTH_LIMIT = 8;


   file_context();
   ~file_context() override;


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
   // Until data URLs and web fetches are built: empty.
   virtual ::pointer < ::file::file > data_get_file(const ::scoped_string & scopedstr);
   virtual ::pointer < ::file::file > http_get_file(const ::file::path & path, unsigned int eopen);
   // The path as the context resolves it for opening; unchanged here.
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


   // Every line end ("\r\n", "\n\r", "\r", "\n") made "\r\n".
   static ::string text_with_crlf_line_ends(const ::scoped_string & scopedstr);


protected:


   // The http and https paths read for lines; nothing is fetched until the HTTP client
   // (certificate chain and host name checked, no plain-HTTP fallback) reads them.
   virtual ::string_array network_lines(const ::file::path & path);

   ::pointer < ::file::file > open_file_at_depth(const ::payload & payloadFile, unsigned int eopen, ::pointer < ::file::exception > * pexception, int iDepth);
   ::pointer < ::file::file > open_for_writing(const ::payload & payloadFile, unsigned int eopen);
   ::pointer < ::file::file > failed_placeholder_file(::e_status estatus);


};
