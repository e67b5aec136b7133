-- Explore and report: flies to the nearest sector the database has not explored yet, again and
-- again, for the number of sectors asked, and then reports what was found: the sectors
-- explored and the ports among them with their classes, on the screen and in
-- scripts/explore.log. Sectors whose entry the game refuses (enemy fighters) are passed over.

local wanted = zvh.ask("Sectors to explore (Enter: 10): ")
if wanted == nil then return end
wanted = wanted == "" and 10 or math.tointeger(tonumber(wanted))
if not wanted or wanted < 1 then return end

local passed_over = {}

-- The nearest unexplored sector that can be reached through explored ones, by hops.
local function nearest_unexplored(from)
  local seen, queue, head = {[from] = true}, {from}, 1
  while head <= #queue do
    local s = zvh.sector(queue[head])
    head = head + 1
    if not s.explored and not passed_over[s.number] then return s.number end
    if s.explored then
      for _, w in ipairs(s.warps) do
        if not seen[w] and not zvh.sector(w).avoided then
          seen[w] = true
          queue[#queue + 1] = w
        end
      end
    end
  end
end

-- One warp at a time; false when a move did not happen.
local function fly_to(target)
  local route = zvh.path(zvh.ship().sector, target)
  if not route then return false end
  for i = 2, #route do
    zvh.send(route[i] .. "\r")
    local k = zvh.wait_for("Command?", "You Must Destroy")
    if k == 2 then
      zvh.wait_for("Selection")
      zvh.send("R")
      zvh.wait_for("Command?")
    end
    if k ~= 1 or zvh.ship().sector ~= route[i] then return false end
  end
  return true
end

local explored = {}
local start = zvh.ship()
while #explored < wanted do
  local target = nearest_unexplored(zvh.ship().sector)
  if not target then
    zvh.print("No unexplored sector is known within reach.")
    break
  end
  if fly_to(target) then
    explored[#explored + 1] = target
  else
    passed_over[target] = true
  end
end

local ports = {}
for _, s in ipairs(explored) do
  local port = zvh.sector(s).port
  if port ~= "emt" and port ~= "une" then ports[#ports + 1] = s .. " (" .. port .. ")" end
end
local report = string.format("Explored %d sectors in %d turns: %s", #explored,
                             start.turns - zvh.ship().turns, table.concat(explored, " "))
zvh.print(report)
zvh.log(report)
local port_line = #ports > 0 and "Ports: " .. table.concat(ports, ", ") or "No ports among them."
zvh.print(port_line)
zvh.log(port_line)
