#include "apex/filesystem/remote_document_file.h"

#include "veru/exception/exception.h"
#include "veru/exception/file_exception.h"
#include "veru/file/file_context.h"
#include "veru/file/memory_file.h"
#include "veru/file/open_flags.h"
#include "veru/http/context.h"
#include "veru/payload_text/parsed_url.h"
#include "veru/payload_text/url_coding.h"
#include "veru/platform/application.h"
#include "veru/property/property.h"
#include "veru/property/property_set.h"
#include "veru/trace/trace_statement.h"


namespace fs
{


   namespace
   {


      ::string range_text(const ::url::text_range & range)
      {

         return ::string(range.m_begin, range.length());

      }


   } // namespace


   remote_document_file::remote_document_file() = default;


   // Destruction stores nothing (only flush and close do), but dropped writes are never silent.
   remote_document_file::~remote_document_file()
   {

      drop_unstored_writes("written but never stored");

   }


   void remote_document_file::drop_unstored_writes(const char * pszWhy)
   {

      if (!m_bUnstoredWrites)
      {

         return;

      }

      trace_error() << pszWhy << ", the writes are dropped: " << ::string(m_path);

      m_bUnstoredWrites = false;

   }


   void remote_document_file::open_document(const ::payload & payloadFile, unsigned int eopen, ::pointer < ::file::exception > * pexception)
   {

      m_payloadRequest = payloadFile;

      ::file::path path(payloadFile.get_type() == ::e_payload_property_set ? payloadFile.property("path").as_string() : payloadFile.as_string());

      try
      {

         open(path, eopen);

      }
      catch (const ::exception & exception)
      {

         if (!pexception)
         {

            throw;

         }

         *pexception = ::pointer < ::file::exception >::adopt(new ::file::exception(exception.m_estatus, {}, ::string(path), exception.m_strMessage));

      }

   }


   // Nothing of an earlier open is kept: when this fetch fails, there is no document to write
   // into or store, rather than the previous one under the new name.
   void remote_document_file::open(const ::file::path & path, unsigned long long eopen)
   {

      drop_unstored_writes("opened again before the writes were stored");

      m_pfileDownload.release();

      m_pfileUpload.release();

      // Reading and writing edit a copy of the fetched document, made by the fetch.
      if ((eopen & ::file::e_open_write) && !(eopen & ::file::e_open_read))
      {

         m_pfileUpload = ::pointer < ::memory_file >::adopt(new ::memory_file());

      }

      ::sockets::http_batch_buffer::open(path, eopen);

   }


   void remote_document_file::fetch_content()
   {

      ::file::path pathUrl(endpoint_url("get", ::string(m_path)));

      // Not from the web cache: a document read once would otherwise never change again,
      // not even after it was stored from here.
      m_pfileDownload = m_pcontext->get_file_context()->open_file(pathUrl, ::file::e_open_read | ::file::e_open_binary | ::file::e_open_no_cache | (m_eopen & 0x20000), nullptr);

      if (!m_pfileDownload)
      {

         throw ::exception(::error_failed, "the document could not be fetched: " + ::string(m_path));

      }

      if (m_eopen & ::file::e_open_write)
      {

         auto pfileCopy = ::pointer < ::memory_file >::adopt(new ::memory_file());

         pfileCopy->transfer_from_start(m_pfileDownload);

         pfileCopy->translate(0, ::file::seek_begin);

         m_pfileUpload = pfileCopy;

      }

   }


   ::memory_file * remote_document_file::request_memory_file(const char * pszName)
   {

      if (m_payloadRequest.get_type() != ::e_payload_property_set)
      {

         return nullptr;

      }

      auto pproperty = m_payloadRequest.held_property_set().find_property(pszName);

      return pproperty ? dynamic_cast < ::memory_file * >(pproperty->as_particle()) : nullptr;

   }


   ::string remote_document_file::put_document(const ::string & strUrl, ::file::file * pfile, bool bResponse)
   {

      if (!pfile)
      {

         throw ::exception(::error_failed, "there is no document to send to " + strUrl);

      }

      auto phttp = dynamic_cast < ::http::context * >(m_pcontext->get_file_context()->http_service());

      if (!phttp)
      {

         throw ::exception(::error_failed, "no HTTP client for " + strUrl);

      }

      ::property_set set;

      if (bResponse)
      {

         set.set_property("get_response", ::payload(::string()));

      }

      // Sending reads the file from its start to its end; the writer goes on where it was.
      auto iPosition = pfile->get_position();

      pfile->translate(0, ::file::seek_begin);

      try
      {

         phttp->put_from_file(::url::parsed_url(strUrl), pfile, set);

      }
      catch (...)
      {

         pfile->translate(iPosition, ::file::seek_begin);

         throw;

      }

      pfile->translate(iPosition, ::file::seek_begin);

      auto pproperty = set.find_property("http_status_code");

      auto iStatusCode = pproperty ? pproperty->as_int64() : 0;

      // The answer's text may well be empty: the status says whether the service took it.
      if (iStatusCode < 200 || iStatusCode > 299)
      {

         throw ::exception(::error_failed, "the document was not stored: " + strUrl);

      }

      return bResponse ? set.find_property("get_response")->as_string() : ::string();

   }


   void remote_document_file::store_content()
   {

      store_document();

      m_bUnstoredWrites = false;

   }


   void remote_document_file::store_document()
   {

      if (auto pfileEdit = request_memory_file("xmledit"))
      {

         drop_unstored_writes("the request's edit is stored in their place");

         auto strDocument = m_payloadRequest.property("url").as_string();

         ::property_set setReply;

         setReply.parse_network_arguments(put_document(endpoint_url("xmledit", strDocument), pfileEdit, true));

         auto pfileWhole = request_memory_file("xml");

         auto strLocal = pfileWhole ? m_pcontext->get_file_context()->md5_hex(::payload(pfileWhole)) : ::string();

         auto pproperty = setReply.find_property("md5");

         auto strReply = pproperty ? pproperty->as_string() : ::string();

         // The same bytes, case included: the service's digest is upper-case like ours.
         if (strReply == strLocal)
         {

            return;

         }

         put_document(endpoint_url("set", strDocument), pfileWhole, false);

         return;

      }

      put_document(endpoint_url("set", ::string(m_path)), m_pfileUpload, false);

   }


   // A file opened for writing works on its upload, also when it reads: reads, writes and seeks
   // share one position in the document that will be stored.
   ::file::file * remote_document_file::inner_file()
   {

      return (m_eopen & ::file::e_open_write) ? m_pfileUpload.m_p : m_pfileDownload.m_p;

   }


   memsize remote_document_file::read(void * p, memsize iSize)
   {

      auto pfile = (m_eopen & ::file::e_open_read) ? inner_file() : nullptr;

      return pfile ? pfile->read(p, iSize) : 0;

   }


   ::file::file * remote_document_file::upload_file()
   {

      if (!m_pfileUpload)
      {

         throw ::exception(::error_failed, "there is no document to write into: " + ::string(m_path));

      }

      return m_pfileUpload;

   }


   void remote_document_file::write(const void * p, memsize iSize)
   {

      upload_file()->write(p, iSize);

      m_bUnstoredWrites = true;

   }


   memsize remote_document_file::set_size(memsize iSize)
   {

      if (!(m_eopen & ::file::e_open_write))
      {

         throw ::exception(::error_failed, "a document opened for reading cannot be cut: " + ::string(m_path));

      }

      auto iNewSize = upload_file()->set_size(iSize);

      m_bUnstoredWrites = true;

      return iNewSize;

   }


   bool remote_document_file::set_length(memsize iLength)
   {

      set_size(iLength);

      return true;

   }


   memsize remote_document_file::translate(memsize iOffset, ::file::enum_seek eseek)
   {

      auto pfile = inner_file();

      return pfile ? pfile->translate(iOffset, eseek) : 0;

   }


   memsize remote_document_file::get_position()
   {

      auto pfile = inner_file();

      return pfile ? pfile->get_position() : 0;

   }


   memsize remote_document_file::get_size()
   {

      auto pfile = inner_file();

      return pfile ? pfile->get_size() : 0;

   }


} // namespace fs


::string ifs_file::endpoint_url(const char * pszEndpoint, const ::string & strPath)
{

   return m_strServiceBase + "/ifs/" + pszEndpoint + "?path=" + ::url::encode(strPath);

}


namespace fs
{


   // Every endpoint decodes the path part before encoding it, so that a document is stored
   // under the name it is read by.
   ::string remote_native_file::endpoint_url(const char * pszEndpoint, const ::string & strPath)
   {

      ::url::parsed_url url(strPath);

      auto strHost = range_text(url.m_urlparts.m_rangeHost);

      auto strPathPart = range_text(url.m_urlparts.m_rangeRequest);

      return m_strServiceBase + "/fs/" + pszEndpoint + "?path=" + ::url::encode(::url::decode(strPathPart))
         + "&host=" + ::url::encode(strHost);

   }


} // namespace fs
