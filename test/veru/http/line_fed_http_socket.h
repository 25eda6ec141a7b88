#pragma once

#include "veru/sockets/http_socket.h"

#include <climits>
#include <string>
#include <vector>


namespace http_parser_test
{


   // The HTTP socket without a TCP implementation (the native lane has none): it is its own,
   // and received bytes are split into lines here while the head is read, as the TCP layer
   // does, then handed on raw; it keeps the closing mark. Records the message events.
   class line_fed_http_socket :
      public ::sockets::http_socket
   {
   public:


      std::string m_strLine;
      std::vector < std::string > m_straEvent;
      std::string m_strBody;
      int m_iDataComplete = 0;
      bool m_bCloseAndDelete = false;
      long long m_iMaximumBody = LLONG_MAX;


      line_fed_http_socket()
      {

         m_uchImplementation = 1;

      }


      void OnRawData(char * p, ::memsize iSize) override
      {

         ::memsize i = 0;

         while (i < iSize && m_bInHeader && !IsCloseAndDelete())
         {

            if (p[i] != '\n')
            {

               if (m_strLine.size() >= ::sockets::http_socket::max_chunk_line_length)
               {

                  SetCloseAndDelete(true);

                  return;

               }

               m_strLine += p[i++];

               continue;

            }

            i++;

            if (!m_strLine.empty() && m_strLine.back() == '\r')
            {

               m_strLine.pop_back();

            }

            auto strLine = m_strLine;

            m_strLine.clear();

            OnLine(::string(strLine.data(), (long long) strLine.size()));

         }

         if (i < iSize && !m_bInHeader && !IsCloseAndDelete())
         {

            OnData(p + i, iSize - i);

         }

      }


      long long maximum_body_length() override { return m_iMaximumBody; }
      void SetCloseAndDelete(bool bCloseAndDelete) override { m_bCloseAndDelete = bCloseAndDelete; }
      bool IsCloseAndDelete() override { return m_bCloseAndDelete; }
      void OnFirst() override { m_straEvent.push_back("OnFirst"); }
      void OnHeadersEnd() override { m_straEvent.push_back("OnHeadersEnd"); ::sockets::http_socket::OnHeadersEnd(); }
      void OnChunkEnd() override { m_straEvent.push_back("OnChunkEnd"); }
      void OnDataComplete() override { m_iDataComplete++; m_straEvent.push_back("OnDataComplete"); }


      void OnHeaderField(const ::atom & atomKey, const ::string & strValue) override
      {

         m_straEvent.push_back(std::string("OnHeaderField ") + atomKey.as_string().c_str() + "=" + strValue.c_str());

         ::sockets::http_socket::OnHeaderField(atomKey, strValue);

      }


      void OnBodyData(char * p, ::memsize iSize) override
      {

         m_strBody.append(p, (size_t) iSize);

         m_straEvent.push_back("OnBodyData " + std::to_string(iSize));

      }


      void feed(const std::string & str)
      {

         std::vector < char > buffer(str.begin(), str.end());

         buffer.push_back('\0');

         OnRawData(buffer.data(), (::memsize) str.size());

      }


   };


} // namespace http_parser_test
