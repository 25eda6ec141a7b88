#pragma once


#include "apex/filesystem/http_batch_buffer.h"
#include "veru/payload/payload.h"


class memory_file;
namespace file { class exception; }


namespace fs
{


   // A whole document of a remote file service as a file: read from the document fetched on
   // open, written into a copy that flush and close upload (opened for both, the copy starts
   // as the fetched document; when that fetch failed there is nothing to write or store). The request is a path text, or a
   // property set with "path", "url" (the document's service path), "xml" (the whole
   // document) and "xmledit" (an edit of it): an edit is sent first, and the whole document
   // only when the service's "md5" answer differs from the document's own.
   class remote_document_file :
      public ::sockets::http_batch_buffer
   {
   public:


      ::pointer < ::file::file > m_pfileDownload;
      ::pointer < ::file::file > m_pfileUpload;
      ::payload m_payloadRequest;
      // The service's https:// address, the source's when it opened the file.
      ::string m_strServiceBase;
      // Written since the last store: destruction drops them with an error trace.
      bool m_bUnstoredWrites = false;


      remote_document_file();
      ~remote_document_file() override;


      // Keeps the request and opens on its path; writes not stored yet are dropped, with an
      // error trace. A failed fetch goes to the out-pointer when one is given, otherwise it is
      // thrown: no caller takes an empty file for the document.
      void open_document(const ::payload & payloadFile, unsigned int eopen, ::pointer < ::file::exception > * pexception);

      // Every open starts from nothing: the previous document's copies are let go.
      void open(const ::file::path & path, unsigned long long eopen) override;
      void fetch_content() override;
      void store_content() override;

      using ::file::file::read;
      using ::file::file::write;
      memsize read(void * p, memsize iSize) override;
      void write(const void * p, memsize iSize) override;
      memsize translate(memsize iOffset, ::file::enum_seek eseek) override;
      memsize get_position() override;
      memsize get_size() override;
      // A document opened for writing is cut or grown in its upload copy; one opened only for
      // reading cannot be, which throws.
      memsize set_size(memsize iSize) override;
      bool set_length(memsize iLength) override;


      // The service address of the endpoint ("get", "set" or "xmledit") for a document path.
      virtual ::string endpoint_url(const char * pszEndpoint, const ::string & strPath) = 0;


   protected:


      // The inner file that reads or writes, by the open flags.
      ::file::file * inner_file();
      // The upload copy that writes change; throws when there is none.
      ::file::file * upload_file();
      // The writes since the last store are given up: said once, in an error trace.
      void drop_unstored_writes(const char * pszWhy);
      ::memory_file * request_memory_file(const char * pszName);
      // Uploads the file; a refused or failed upload throws, so flush and close report it.
      void store_document();
      ::string put_document(const ::string & strUrl, ::file::file * pfile, bool bResponse);


   };


} // namespace fs


// A document of the user's file service ("uifs://").
class ifs_file :
   public ::fs::remote_document_file
{
public:


   ::string endpoint_url(const char * pszEndpoint, const ::string & strPath) override;


};


namespace fs
{


   // A document on another machine through the remote file service ("fs://host/path").
   class remote_native_file :
      public ::fs::remote_document_file
   {
   public:


      ::string endpoint_url(const char * pszEndpoint, const ::string & strPath) override;


   };


} // namespace fs
