// The screen-setup XML of a 60 x 34 cabinet design with its logo, against one fwrite of the
// same bytes.
#include "led_design/document/Global.h"
#include "led_design/project/project.h"
#include "led_design/screen/boxes_layer.h"
#include "led_design/xml/screen_setup_xml.h"
#include "veru/file/path.h"

#include "one_fwrite.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>


namespace
{


   std::string bench_xml_path()
   {

      return (std::filesystem::temp_directory_path() / "led_design_bench.xml").string();

   }


   class xml_design
   {
   public:


      ::pointer < ::Global > m_pglobal = ::pointer < ::Global >::adopt(new ::Global());
      ::pointer < ::project > m_pproject = ::pointer < ::project >::adopt(new ::project(m_pglobal));


      xml_design()
      {

         m_pproject->m_iWidth = 7680;

         m_pproject->m_iHeight = 4320;

         auto pscreen = m_pproject->add_screen_layer();

         pscreen->m_iColumns = 60;

         pscreen->m_iRows = 34;

         m_pproject->get_logo_layer();

      }


   };


   void BM_screen_setup_xml(benchmark::State & state)
   {

      xml_design design;

      for (auto _ : state)
      {

         write_screen_setup_xml(design.m_pproject, ::file::path(bench_xml_path().c_str()), 1700000000000LL);

      }

   }


   void BM_screen_setup_xml_bytes_one_fwrite(benchmark::State & state)
   {

      xml_design design;

      write_screen_setup_xml(design.m_pproject, ::file::path(bench_xml_path().c_str()), 1700000000000LL);

      led_design_bench::write_the_same_bytes_with_one_fwrite(state, bench_xml_path());

   }


} // namespace


BENCHMARK(BM_screen_setup_xml)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_screen_setup_xml_bytes_one_fwrite)->Unit(benchmark::kMillisecond);
