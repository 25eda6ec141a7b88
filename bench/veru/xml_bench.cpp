// Parsing a 10 MB XML document and releasing it, against pugixml parsing the same text and reading its bytes once.
#include "veru/xml/document.h"

#include <benchmark/benchmark.h>
#include <pugixml.hpp>

#include <string>

namespace
{

   const std::string & xml_text()
   {
      static std::string s_str = []()
      {
         std::string str = "<?xml version=\"1.0\"?><screens>";
         for (int i = 0; str.size() < 10u * 1024 * 1024; i++)
         {
            str += "<screen id='" + std::to_string(i) + "' width=\"1920\" height=\"1080\"><name>Wall &amp; panel " + std::to_string(i) + "</name><!-- c --><module x='1' y='2'/></screen>";
         }
         return str + "</screens>";
      }();
      return s_str;
   }

   void xml_parse_10_mb(benchmark::State & state)
   {
      auto & str = xml_text();
      for (auto _ : state)
      {
         auto pdocument = ::pointer < ::xml::document >::adopt(new ::xml::document());
         pdocument->load(::scoped_string(str.data(), (long long) str.size()));
         benchmark::DoNotOptimize(pdocument->m_nodea.get_count());
      }
      state.SetBytesProcessed(state.iterations() * (long long) str.size());
   }

   void xml_release_10_mb(benchmark::State & state)
   {
      auto & str = xml_text();
      for (auto _ : state)
      {
         state.PauseTiming();
         auto pdocument = ::pointer < ::xml::document >::adopt(new ::xml::document());
         pdocument->load(::scoped_string(str.data(), (long long) str.size()));
         state.ResumeTiming();
         pdocument.release();
      }
      state.SetBytesProcessed(state.iterations() * (long long) str.size());
   }

   // The reference: a DOM of the same text by pugixml, entities decoded, comments dropped.
   void xml_parse_10_mb_pugixml(benchmark::State & state)
   {
      auto & str = xml_text();
      for (auto _ : state)
      {
         pugi::xml_document document;
         auto result = document.load_buffer(str.data(), str.size(), pugi::parse_default);
         if (!result)
         {
            state.SkipWithError(result.description());
            break;
         }
         benchmark::DoNotOptimize(document.first_child());
      }
      state.SetBytesProcessed(state.iterations() * (long long) str.size());
   }

   void xml_read_bytes_10_mb(benchmark::State & state)
   {
      auto & str = xml_text();
      for (auto _ : state)
      {
         unsigned long long u = 0;
         for (char ch : str)
         {
            u += (unsigned char) ch;
         }
         benchmark::DoNotOptimize(u);
      }
      state.SetBytesProcessed(state.iterations() * (long long) str.size());
   }

} // namespace

BENCHMARK(xml_parse_10_mb)->Unit(benchmark::kMillisecond);
BENCHMARK(xml_release_10_mb)->Unit(benchmark::kMillisecond);
BENCHMARK(xml_parse_10_mb_pugixml)->Unit(benchmark::kMillisecond);
BENCHMARK(xml_read_bytes_10_mb)->Unit(benchmark::kMillisecond);
