// Wiring, port splitting and power circuits of a 200 x 100 cabinet screen.
#include "led_design/screen/boxes_layer.h"

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>


namespace
{


   ::pointer < ::boxes_layer > large_screen()
   {

      auto player = ::pointer < ::boxes_layer >::adopt(new ::boxes_layer());

      player->set_defaults();

      player->m_iColumns = 200;

      player->m_iRows = 100;

      player->m_iBoxWidth = 128;

      player->m_iBoxHeight = 128;

      // A row of the data path and a column of the power path fit their limits.
      player->m_descriptionData.m_iMode = 0;

      player->m_descriptionData.m_iLimit = 4000000;

      player->m_descriptionPower.m_iMode = 4;

      player->m_iWireAmps = 16;

      player->m_iPowerVolts = 230;

      player->m_iPowerWatts = 30;

      return player;

   }


   void bench_path(benchmark::State & state, bool bPower, int iType)
   {

      auto player = large_screen();

      (bPower ? player->m_iPowerDiagramType : player->m_iDataDiagramType) = iType;

      auto & snake = bPower ? player->m_snakePower : player->m_snakeData;

      for (auto _ : state)
      {

         snake.m_pdescription->generate_path(snake);

         benchmark::DoNotOptimize(snake.m_boxa.get_count());

      }

   }


   // The reference of a path: a plain loop over the same cabinets in the path's order, each
   // written as a box with its rectangle, into the same kind of array.
   void bench_plain_loop(benchmark::State & state, bool bPower, int iType)
   {

      auto player = large_screen();

      (bPower ? player->m_iPowerDiagramType : player->m_iDataDiagramType) = iType;

      auto & snake = bPower ? player->m_snakePower : player->m_snakeData;

      snake.m_pdescription->generate_path(snake);

      std::vector < std::pair < int, int > > order;

      for (auto & box : snake.m_boxa)
      {

         order.emplace_back(box.m_iColumn, box.m_iRow);

      }

      const float fWidth = (float) player->m_iBoxWidth;

      const float fHeight = (float) player->m_iBoxHeight;

      ::array < ::datagram::box > boxa;

      for (auto _ : state)
      {

         boxa.clear();

         for (auto [iColumn, iRow] : order)
         {

            ::datagram::box box;

            box.m_iColumn = iColumn;

            box.m_iRow = iRow;

            box.m_fLeft = (float) iColumn * fWidth;

            box.m_fTop = (float) iRow * fHeight;

            box.m_fRight = box.m_fLeft + fWidth;

            box.m_fBottom = box.m_fTop + fHeight;

            boxa.add(box);

         }

         benchmark::DoNotOptimize(boxa.get_count());

      }

   }


   void BM_data_ports_whole_lines(benchmark::State & state) { bench_path(state, false, 0); }
   void BM_data_ports_per_cabinet(benchmark::State & state) { bench_path(state, false, 1); }
   void BM_power_circuits_organised(benchmark::State & state) { bench_path(state, true, 1); }
   void BM_power_circuits_maximum_use(benchmark::State & state) { bench_path(state, true, 0); }
   void BM_data_ports_whole_lines_plain_loop(benchmark::State & state) { bench_plain_loop(state, false, 0); }
   void BM_data_ports_per_cabinet_plain_loop(benchmark::State & state) { bench_plain_loop(state, false, 1); }
   void BM_power_circuits_organised_plain_loop(benchmark::State & state) { bench_plain_loop(state, true, 1); }
   void BM_power_circuits_maximum_use_plain_loop(benchmark::State & state) { bench_plain_loop(state, true, 0); }


} // namespace


BENCHMARK(BM_data_ports_whole_lines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_data_ports_per_cabinet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_power_circuits_organised)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_power_circuits_maximum_use)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_data_ports_whole_lines_plain_loop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_data_ports_per_cabinet_plain_loop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_power_circuits_organised_plain_loop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_power_circuits_maximum_use_plain_loop)->Unit(benchmark::kMillisecond);
