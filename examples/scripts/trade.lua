-- A trade loop between two ports: asks for the two ports' sectors and the number of round
-- trips, flies to the first port along the shortest known route, then trades at each port in
-- turn: it sells what the holds carry, buys the product the other port buys, and declines the
-- rest. It stops when the trips are done, when the game refuses a trade or a move, or on
-- Space or ESC. Each trade goes into scripts/trade.log.

local products = {"Mineral Ore", "Farming Prd", "Industrials", "Firearms", "Spice", "Other"}

local function ask_number(prompt, default)
  local answer = zvh.ask(prompt)
  if answer == nil then return nil end
  if answer == "" then return default end
  return math.tointeger(tonumber(answer))
end

local function is_port(s)
  local sector = zvh.sector(s)
  return sector ~= nil and sector.port:match("^[BS][BS][BS]") ~= nil
end

-- One warp at a time along the shortest known route; false when a move did not happen.
local function fly_to(target)
  local route = zvh.path(zvh.ship().sector, target)
  if not route then
    zvh.print("No known route to sector " .. target .. ".")
    return false
  end
  for i = 2, #route do
    zvh.send(route[i] .. "\r")
    if zvh.wait_for("Command?", "You Must Destroy") ~= 1 or zvh.ship().sector ~= route[i] then
      zvh.print("The move to sector " .. route[i] .. " did not happen.")
      return false
    end
  end
  return true
end

-- The offers of the port, answered until the game's prompt returns.
local function trade(here, other)
  local wants = zvh.sector(other).port
  zvh.send("P")
  if zvh.wait_for("Selection >]", "no outpost", "NO Trading") ~= 1 then return false end
  zvh.send("T")
  local texts = {"wish to Sell", "Command?", "NO Trading", "Any Turns Left"}
  for i, name in ipairs(products) do texts[#texts + 1] = "of " .. name .. " do you wish to Buy" end
  local bought = false
  while true do
    local k = zvh.wait_for(table.unpack(texts))
    if k == nil then return false end
    if k == 1 then
      zvh.wait_for("[")
      local n = zvh.get_number()
      zvh.send(n .. "\r")
      zvh.log(string.format("sector %d: sold %d", here, n))
    elseif k == 2 then
      return true
    elseif k <= 4 then
      zvh.print("The port at sector " .. here .. " does not trade.")
      return false
    else
      local p = k - 4
      zvh.wait_for("[")
      local n = zvh.get_number()
      if not bought and wants:sub(p, p) == "B" then
        bought = true
        zvh.send(n .. "\r")
        zvh.log(string.format("sector %d: bought %d %s", here, n, products[p]))
      else
        zvh.send("0\r")
      end
    end
  end
end

local a = ask_number("First port's sector: ")
if not a then return end
local b = ask_number("Second port's sector: ")
if not b then return end
local trips = ask_number("Round trips (Enter: 5): ", 5)
if not trips or trips < 1 then return end
for _, s in ipairs({a, b}) do
  if not is_port(s) then
    zvh.print("Sector " .. s .. " has no known port to trade at.")
    return
  end
end

local start = zvh.ship()
if not fly_to(a) then return end
local done = 0
while done < trips do
  if not trade(a, b) or not fly_to(b) or not trade(b, a) then break end
  done = done + 1
  if done < trips and not fly_to(a) then break end
end
local now = zvh.ship()
zvh.print(string.format("%d round trips between %d and %d: %d turns, credits %d to %d.", done,
                        a, b, start.turns - now.turns, start.credits, now.credits))
zvh.log(string.format("%d round trips, credits %d to %d", done, start.credits, now.credits))
