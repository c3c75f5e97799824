#!/usr/bin/env bash
# Generates the headline background images shipped in data/appimages/.
#
# Every image is 1600 x 500, built only from gradients, blurred shapes,
# drawn curves and seeded noise, so a re-run gives the same pictures.
# The headline text (site name, headline, description) is drawn in white
# on top of these, so every image is kept dark enough that white text
# reaches a contrast ratio of at least 4.5:1 over its brightest pixel;
# the check at the end measures that and fails the run otherwise.
#
# Needs ImageMagick 6 (`convert`, Debian package imagemagick) and awk.
#
# Usage: tools/make-backgrounds.sh [-o OUTDIR] [--check-only] [NAME...]
#   NAME        only build these images (e.g. Image288); default: all
#   -o OUTDIR   output folder (default: data/appimages next to this script)
#   --check-only  skip generation, only measure the JPGs in OUTDIR

set -euo pipefail

W=1600
H=500
QUALITY=82
MIN_CONTRAST=4.5

script_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
out_dir="$script_dir/../data/appimages"
check_only=0
only=()

while [ $# -gt 0 ]; do
    case "$1" in
        -o) out_dir=$2; shift 2 ;;
        --check-only) check_only=1; shift ;;
        -h|--help) sed -n '2,17p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
        -*) echo "unknown option: $1" >&2; exit 2 ;;
        *) only+=("$1"); shift ;;
    esac
done

command -v convert >/dev/null || { echo "ImageMagick 'convert' not found" >&2; exit 1; }
mkdir -p "$out_dir"
out_dir=$(cd "$out_dir" && pwd)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# ---------------------------------------------------------------------------
# Helpers
# ---------------------------------------------------------------------------

# Small LCG so shape layouts do not depend on the shell's or awk's RNG.
rng_state=1
rng_seed() { rng_state=$(( $1 & 0x7fffffff )); }
# rnd N  -> REPLY in [0, N)
rnd() {
    rng_state=$(( (rng_state * 1103515245 + 12345) & 0x7fffffff ))
    REPLY=$(( (rng_state >> 8) % $1 ))
}
# rnd_range LO HI -> REPLY in [LO, HI]
rnd_range() { rnd $(( $2 - $1 + 1 )); REPLY=$(( REPLY + $1 )); }

# Monochrome film grain, blended with overlay so mid grey leaves the
# picture unchanged. STRENGTH is the spread around 50% (e.g. 6 = 47..53%).
add_grain() { # in out seed strength
    local lo hi
    lo=$(awk -v s="$4" 'BEGIN{printf "%.2f", 50 - s/2}')
    hi=$(awk -v s="$4" 'BEGIN{printf "%.2f", 50 + s/2}')
    convert -size ${W}x${H} xc:gray50 -seed "$3" -attenuate 1 +noise Gaussian \
        -colorspace Gray -blur 0x0.5 -auto-level +level "${lo}%,${hi}%" \
        "$tmp/grain.miff"
    convert "$1" "$tmp/grain.miff" -compose Overlay -composite "$2"
}

# Darkens the corners a little; AMOUNT is the brightness left at the edge.
add_vignette() { # in out amount(0-100)
    convert -size 1000x1000 radial-gradient:white-"gray$3" \
        -resize ${W}x${H}\! "$tmp/vig.miff"
    convert "$1" "$tmp/vig.miff" -compose Multiply -composite "$2"
}

# Points of a wavy line, a sum of two sines, from x=-40 to x=W+40.
# wave_points BASE_Y AMP1 PERIOD1 PHASE1 AMP2 PERIOD2 PHASE2
wave_points() {
    awk -v y0="$1" -v a1="$2" -v p1="$3" -v f1="$4" -v a2="$5" -v p2="$6" \
        -v f2="$7" -v w="$W" 'BEGIN {
        pi = 3.14159265358979
        s = ""
        for (x = -40; x <= w + 40; x += 8) {
            y = y0 + a1 * sin(2 * pi * x / p1 + f1) + a2 * sin(2 * pi * x / p2 + f2)
            s = s sprintf("%s%d,%.1f", (s == "" ? "" : " "), x, y)
        }
        print s
    }'
}

# MVG for a filled area below a wavy line.
wave_poly() { # same arguments as wave_points
    echo "polygon -40,$((H + 40)) $(wave_points "$@") $((W + 40)),$((H + 40))"
}

# MVG for a stroked wavy line. ImageMagick 6 closes thick open polylines
# and paths when stroking them, so the line is drawn as a polygon that
# runs out and back along the same points. Use with "fill none".
wave_line() { # same arguments as wave_points
    local pts
    pts=$(wave_points "$@")
    echo "polygon $pts $(tr ' ' '\n' <<<"$pts" | tac | tr '\n' ' ')"
}

# Soft shapes: MVG drawn on black at quarter size, blurred there (cheap
# even for large radii) and scaled up. Coordinates are full-size ones.
soft_layer() { # out sigma mvg
    convert -size $((W / 4))x$((H / 4)) xc:black \
        -draw "scale 0.25,0.25 $3" -blur "0x$(awk -v s="$2" 'BEGIN{print s / 4}')" \
        -resize ${W}x${H}\! "$1"
}

screen_onto() { # base layer [out]
    convert "$1" "$2" -compose Screen -composite "${3:-$1}"
}

# Blend of two hex colours: T runs from 0 (all A) to 1000 (all B); the
# result can be dimmed to PERCENT of its brightness (default 100).
mix_hex() { # hexA hexB T [PERCENT] -> "rgb(r,g,b)"
    awk -v a="$1" -v b="$2" -v t="$3" -v k="${4:-100}" 'function h(s, i) {
            return index("0123456789abcdef", tolower(substr(s, i, 1))) - 1 }
        function c(s, i) { return h(s, i) * 16 + h(s, i + 1) }
        BEGIN {
            t /= 1000; k /= 100; sub(/^#/, "", a); sub(/^#/, "", b)
            printf "rgb(%d,%d,%d)", (c(a,1) + (c(b,1) - c(a,1)) * t) * k,
                (c(a,3) + (c(b,3) - c(a,3)) * t) * k, (c(a,5) + (c(b,5) - c(a,5)) * t) * k
        }'
}

save_jpg() { # in name
    convert "$1" -strip -interlace Plane -sampling-factor 2x2 \
        -quality "$QUALITY" "$out_dir/$2.jpg"
}

# ---------------------------------------------------------------------------
# Images
# ---------------------------------------------------------------------------

# Deep sea at night: layered waves under a faint moon glow, with a
# shimmer of moonlight on the water.
make_Image101() {
    convert -size ${W}x${H} gradient:'#08132a'-'#123f55' "$tmp/a.miff"
    soft_layer "$tmp/l.miff" 90 "fill rgb(58,96,118) circle 1180,60 1180,190 fill rgb(30,52,70) ellipse 1100,200 520,120 0,360"
    screen_onto "$tmp/a.miff" "$tmp/l.miff"

    local mvg="" i ph1 ph2
    local fills=('#175068' '#134458' '#0f3749' '#0c2a3a' '#081e2c' '#05141f')
    local ys=(220 262 306 352 404 458)
    for i in 0 1 2 3 4 5; do
        ph1=$(awk -v i="$i" 'BEGIN{print i * 1.7}')
        ph2=$(awk -v i="$i" 'BEGIN{print i * 2.9}')
        mvg+="fill ${fills[$i]} $(wave_poly "${ys[$i]}" $((6 + i * 4)) $((420 + i * 150)) "$ph1" $((3 + i * 2)) $((190 + i * 60)) "$ph2") "
    done
    convert "$tmp/a.miff" -draw "$mvg" -blur 0x1.5 "$tmp/a.miff"

    # light on the crests, fading towards the viewer
    mvg="fill none "
    for i in 0 1 2 3 4 5; do
        ph1=$(awk -v i="$i" 'BEGIN{print i * 1.7}')
        ph2=$(awk -v i="$i" 'BEGIN{print i * 2.9}')
        mvg+="stroke $(mix_hex 3e6a78 12222a $((i * 170))) stroke-width $((2 + i / 2)) "
        mvg+="$(wave_line "${ys[$i]}" $((6 + i * 4)) $((420 + i * 150)) "$ph1" $((3 + i * 2)) $((190 + i * 60)) "$ph2") "
    done
    convert -size ${W}x${H} xc:black -draw "$mvg" -blur 0x3 "$tmp/l.miff"
    screen_onto "$tmp/a.miff" "$tmp/l.miff"

    # moonlight on the water: a soft column with thin glints drawn out sideways
    soft_layer "$tmp/l.miff" 40 "fill rgb(16,30,36) ellipse 1180,350 90,140 0,360"
    screen_onto "$tmp/a.miff" "$tmp/l.miff"
    rng_seed 101
    mvg="stroke none "
    local n x y len v spread
    for n in $(seq 1 70); do
        rnd_range 228 488; y=$REPLY
        spread=$(( 20 + (y - 228) / 2 ))
        rnd_range -$spread $spread; x=$(( 1180 + REPLY ))
        rnd_range 8 $(( 16 + (y - 228) / 6 )); len=$REPLY
        rnd_range 18 40; v=$REPLY
        mvg+="fill rgb($v,$((v + 30)),$((v + 40))) ellipse $x,$y $len,1 0,360 "
    done
    convert -size ${W}x${H} xc:black -draw "$mvg" -motion-blur 0x12+0 -motion-blur 0x12+180 \
        -blur 0x0.8 "$tmp/l.miff"
    screen_onto "$tmp/a.miff" "$tmp/l.miff"

    add_vignette "$tmp/a.miff" "$tmp/a.miff" 75
    add_grain "$tmp/a.miff" "$tmp/a.miff" 1011 7
    save_jpg "$tmp/a.miff" Image101
}

# Fir forest at dawn: four ranks of trees fading into mist.
# fir TREE_X BASE_Y HEIGHT -> MVG polygon
fir() {
    local x=$1 base=$2 h=$3 n=5 t hw top pts="" left=""
    hw=$(( h * 21 / 100 ))
    top=$(( base - h ))
    pts="$x,$top"
    for t in 1 2 3 4 5; do
        local oy=$(( top + h * t * 88 / (n * 100) ))
        local ox=$(( hw * t / n ))
        local iy=$(( oy - h * 5 / 100 ))
        local ix=$(( ox * 40 / 100 ))
        pts+=" $((x + ox)),$oy"
        left="$((x - ox)),$oy $left"
        if [ "$t" -lt "$n" ]; then
            pts+=" $((x + ix)),$iy"
            left="$((x - ix)),$iy $left"
        fi
    done
    pts+=" $((x + hw / 12 + 1)),$((base + 40)) $((x - hw / 12 - 1)),$((base + 40))"
    echo "polygon $pts $left"
}

make_Image117() {
    convert -size ${W}x${H} gradient:'#0f221e'-'#4c6f63' "$tmp/a.miff"
    soft_layer "$tmp/l.miff" 110 "fill rgb(78,80,46) ellipse 1250,320 560,210 0,360 fill rgb(26,40,34) ellipse 400,360 500,150 0,360"
    screen_onto "$tmp/a.miff" "$tmp/l.miff"

    local layer base color mvg x h i
    local bases=(300 352 418 505)
    local colors=('#43665b' '#2f5047' '#1b3832' '#0a1915')
    local mists=('58,82,74' '44,66,58' '30,46,42')
    local hmins=(55 85 125 200)
    local hmaxs=(100 145 205 340)
    local counts=(80 50 30 9)
    local blurs=(1.6 1.1 0.8 0.6)
    rng_seed 117
    for layer in 0 1 2 3; do
        base=${bases[$layer]}; color=${colors[$layer]}
        mvg="$(wave_poly "$base" $((6 + layer * 3)) $((700 + layer * 200)) $layer 4 260 $((layer * 2)))"
        for i in $(seq 1 "${counts[$layer]}"); do
            if [ "$layer" -eq 3 ]; then
                # the nearest trees only frame the edges
                rnd_range 0 380; x=$REPLY
                rnd 2; [ "$REPLY" -eq 1 ] && x=$(( W - x ))
            else
                rnd_range -20 $(( W + 20 )); x=$REPLY
            fi
            rnd_range "${hmins[$layer]}" "${hmaxs[$layer]}"; h=$REPLY
            mvg+=" $(fir "$x" $(( base + 6 )) "$h")"
        done
        # silhouette mask -> solid colour with that mask as alpha
        convert -size ${W}x${H} xc:"$color" \
            \( -size ${W}x${H} xc:black -fill white -draw "$mvg" -blur "0x${blurs[$layer]}" \) \
            -alpha off -compose CopyOpacity -composite "$tmp/t.miff"
        convert "$tmp/a.miff" "$tmp/t.miff" -compose Over -composite "$tmp/a.miff"
        if [ "$layer" -lt 3 ]; then
            # mist rising from the ground in front of this rank
            convert -size ${W}x${H} xc:"rgb(${mists[$layer]})" \
                \( -size ${W}x$((base - 70)) xc:black \
                   -size ${W}x90 gradient:black-gray55 \
                   -size ${W}x$((H - base - 20)) gradient:gray55-black -append \
                   -crop ${W}x${H}+0+0 +repage \) \
                -alpha off -compose CopyOpacity -composite "$tmp/t.miff"
            convert "$tmp/a.miff" "$tmp/t.miff" -compose Over -composite "$tmp/a.miff"
        fi
    done
    add_vignette "$tmp/a.miff" "$tmp/a.miff" 78
    add_grain "$tmp/a.miff" "$tmp/a.miff" 1171 7
    save_jpg "$tmp/a.miff" Image117
}

# Dusk over rolling hills: indigo sky fading to a muted rose horizon.
make_Image142() {
    convert -size ${W}x330 gradient:'#15122e'-'#5e3558' \
        -size ${W}x170 gradient:'#5e3558'-'#94545e' -append "$tmp/a.miff"
    # the sun has just set behind the far hills
    soft_layer "$tmp/l.miff" 120 "fill rgb(84,40,26) ellipse 520,340 460,150 0,360"
    screen_onto "$tmp/a.miff" "$tmp/l.miff"
    soft_layer "$tmp/l.miff" 30 "fill rgb(60,30,20) circle 520,345 520,290"
    screen_onto "$tmp/a.miff" "$tmp/l.miff"
    # a few faint stars high up
    rng_seed 142
    local mvg="stroke none " i x y v
    for i in $(seq 1 70); do
        rnd_range 0 $W; x=$REPLY
        rnd_range 0 200; y=$REPLY
        rnd_range 40 95; v=$REPLY
        mvg+="fill rgb($v,$v,$((v + 15))) rectangle $x,$y $((x + 1)),$((y + 1)) "
    done
    convert -size ${W}x${H} xc:black -draw "$mvg" -blur 0x0.6 "$tmp/l.miff"
    screen_onto "$tmp/a.miff" "$tmp/l.miff"

    mvg=""
    mvg+="fill #5b3552 $(wave_poly 330 22 900 0.6 9 310 1.2) "
    mvg+="fill #40283f $(wave_poly 365 30 1150 2.4 10 380 0.3) "
    mvg+="fill #2a1a2d $(wave_poly 410 34 1400 4.1 12 450 2.2) "
    mvg+="fill #170f1b $(wave_poly 462 26 1700 1.1 10 520 5.0) "
    convert "$tmp/a.miff" -draw "$mvg" -blur 0x1.2 "$tmp/a.miff"
    # haze lying in the valleys
    soft_layer "$tmp/l.miff" 24 "fill rgb(46,26,40) ellipse 800,352 900,14 0,360 fill rgb(36,20,34) ellipse 700,398 900,14 0,360"
    screen_onto "$tmp/a.miff" "$tmp/l.miff"
    add_vignette "$tmp/a.miff" "$tmp/a.miff" 78
    add_grain "$tmp/a.miff" "$tmp/a.miff" 1421 7
    save_jpg "$tmp/a.miff" Image142
}

# Northern lights over a dark ridge.
make_Image176() {
    convert -size ${W}x${H} gradient:'#040915'-'#0b1d2c' "$tmp/a.miff"
    rng_seed 176
    local mvg="stroke none " i x y v
    for i in $(seq 1 160); do
        rnd_range 0 $W; x=$REPLY
        rnd_range 0 420; y=$REPLY
        rnd_range 35 105; v=$REPLY
        mvg+="fill rgb($v,$v,$((v + 12))) rectangle $x,$y $((x + 1)),$((y + 1)) "
    done
    convert -size ${W}x${H} xc:black -draw "$mvg" -blur 0x0.6 "$tmp/l.miff"
    screen_onto "$tmp/a.miff" "$tmp/l.miff"

    # curtains: a bright lower edge smeared upwards and broken into rays
    mvg="fill none "
    mvg+="stroke rgb(50,210,150) stroke-width 4 $(wave_line 310 60 1500 0.4 20 430 1.0) "
    mvg+="stroke rgb(40,170,190) stroke-width 3 $(wave_line 235 45 1100 2.6 16 360 0.2) "
    mvg+="stroke rgb(80,70,160) stroke-width 3 $(wave_line 165 30 1300 4.4 12 300 3.0) "
    convert -size ${W}x${H} xc:black -draw "$mvg" -blur 0x2.5 "$tmp/e.miff"
    convert "$tmp/e.miff" -motion-blur 0x150+90 -auto-level "$tmp/c.miff"
    convert -size ${W}x1 xc:gray50 -seed 1761 -attenuate 3 +noise Gaussian \
        -colorspace Gray -blur 0x1.5 -auto-level -scale ${W}x${H}\! "$tmp/r.miff"
    convert "$tmp/c.miff" \( "$tmp/r.miff" +level 45%,100% \) -compose Multiply -composite \
        "$tmp/c.miff"
    convert "$tmp/e.miff" -blur 0x22 "$tmp/g.miff"
    # brighter and fainter stretches along the curtains
    convert -size 24x1 xc:gray50 -seed 1763 -attenuate 4 +noise Gaussian -colorspace Gray \
        -auto-level -resize ${W}x${H}\! +level 20%,100% "$tmp/v.miff"
    convert "$tmp/c.miff" "$tmp/g.miff" "$tmp/e.miff" -background black -compose Screen -flatten \
        "$tmp/v.miff" -compose Multiply -composite -blur 0x1 +level 0%,40% "$tmp/c.miff"
    screen_onto "$tmp/a.miff" "$tmp/c.miff"

    # ridge: a ragged random walk, nearly black
    local pts="-20,$((H + 20)) " y=430 dy
    for x in $(seq -20 16 $((W + 20))); do
        rnd_range -9 9; dy=$REPLY
        y=$(( y + dy ))
        [ $y -lt 395 ] && y=398
        [ $y -gt 470 ] && y=466
        pts+="$x,$y "
    done
    pts+="$((W + 20)),$((H + 20))"
    convert "$tmp/a.miff" -fill '#03070c' -draw "polygon $pts" "$tmp/a.miff"
    add_grain "$tmp/a.miff" "$tmp/a.miff" 1762 6
    save_jpg "$tmp/a.miff" Image176
}

# Flowing silk: bundles of fine curves, teal into lavender, on plum.
make_Image203() {
    convert -size ${W}x${H} xc: -sparse-color Shepards \
        "0,0 #1a0f30  ${W},0 #24163f  0,${H} #0d2230  ${W},${H} #1b1236  800,250 #221a42" \
        "$tmp/a.miff"
    # Each curve is shifted a little in height, amplitude and phase from
    # the one before, so together they read as a twisting ribbon. One
    # -draw per curve: a single argument may not exceed 128 kB.
    local draws=() k colour ph1 ph2
    for k in $(seq 0 44); do
        colour=$(mix_hex 2a8c94 7a64b4 $(( k * 1000 / 44 )) 40)
        ph1=$(awk -v k="$k" 'BEGIN{print 0.5 + k * 0.035}')
        ph2=$(awk -v k="$k" 'BEGIN{print 2 + k * 0.06}')
        draws+=(-draw "fill none stroke-width 1.2 stroke $colour $(wave_line \
            $(( 250 + k * 2 )) $(( 70 + k )) 1700 "$ph1" $(( 28 - k / 3 )) 620 "$ph2")")
    done
    convert -size ${W}x${H} xc:black "${draws[@]}" "$tmp/l.miff"
    convert "$tmp/l.miff" -blur 0x10 -evaluate multiply 1.3 "$tmp/g.miff"
    screen_onto "$tmp/a.miff" "$tmp/g.miff"
    convert "$tmp/l.miff" -blur 0x0.5 "$tmp/l.miff"
    screen_onto "$tmp/a.miff" "$tmp/l.miff"

    # a second, fainter ribbon lower down
    draws=()
    for k in $(seq 0 24); do
        colour=$(mix_hex 4a3a7a 1f5d6a $(( k * 1000 / 24 )))
        ph1=$(awk -v k="$k" 'BEGIN{print 3.5 + k * 0.04}')
        ph2=$(awk -v k="$k" 'BEGIN{print 1 + k * 0.05}')
        draws+=(-draw "fill none stroke-width 1 stroke $colour $(wave_line \
            $(( 360 + k * 3 )) $(( 40 + k )) 1300 "$ph1" 14 480 "$ph2")")
    done
    convert -size ${W}x${H} xc:black "${draws[@]}" -blur 0x0.5 "$tmp/l.miff"
    screen_onto "$tmp/a.miff" "$tmp/l.miff"
    add_vignette "$tmp/a.miff" "$tmp/a.miff" 75
    add_grain "$tmp/a.miff" "$tmp/a.miff" 2031 6
    save_jpg "$tmp/a.miff" Image203
}

# Soft colour fields melting into each other, with a little grain.
make_Image231() {
    convert -size ${W}x${H} gradient:'#0c0f2a'-'#141a3a' "$tmp/a.miff"
    # large colour fields, blurred into each other
    soft_layer "$tmp/l.miff" 150 "
        fill rgb(22,78,92)  ellipse 260,420 420,220 0,360
        fill rgb(70,36,86)  ellipse 860,80 440,200 0,360
        fill rgb(84,54,60)  ellipse 1400,430 380,180 0,360
        fill rgb(26,44,100) ellipse 1250,120 300,170 0,360
        fill rgb(18,58,72)  ellipse 700,470 300,120 0,360"
    screen_onto "$tmp/a.miff" "$tmp/l.miff"
    # a few smaller, brighter cores
    soft_layer "$tmp/l.miff" 70 "
        fill rgb(26,62,66)  ellipse 330,380 160,90 0,360
        fill rgb(60,30,70)  ellipse 930,120 170,80 0,360
        fill rgb(54,36,32)  ellipse 1380,400 150,80 0,360"
    screen_onto "$tmp/a.miff" "$tmp/l.miff"
    add_grain "$tmp/a.miff" "$tmp/a.miff" 2311 9
    save_jpg "$tmp/a.miff" Image231
}

# Still water: rings spreading from a drop, on deep teal.
make_Image254() {
    convert -size ${W}x${H} xc: -sparse-color Shepards \
        "0,0 #07161f  ${W},0 #0b2030  0,${H} #0a2a2e  ${W},${H} #0c3038  1150,300 #12424a" \
        "$tmp/a.miff"
    local mvg="fill none " r v cx=1150 cy=300
    for r in $(seq 18 34 700); do
        v=$(( 120 - r / 6 )); [ $v -lt 12 ] && v=12
        mvg+="stroke rgb($((v * 45 / 100)),$((v * 80 / 100)),$((v * 85 / 100))) stroke-width $(( 2 + r / 140 )) "
        mvg+="ellipse $cx,$cy $r,$(( r * 30 / 100 )) 0,360 "
    done
    cx=360; cy=390
    for r in $(seq 14 30 300); do
        v=$(( 80 - r / 5 )); [ $v -lt 10 ] && v=10
        mvg+="stroke rgb($((v * 45 / 100)),$((v * 80 / 100)),$((v * 85 / 100))) stroke-width 2 "
        mvg+="ellipse $cx,$cy $r,$(( r * 30 / 100 )) 0,360 "
    done
    convert -size ${W}x${H} xc:black -draw "$mvg" -blur 0x2.2 "$tmp/l.miff"
    screen_onto "$tmp/a.miff" "$tmp/l.miff"
    soft_layer "$tmp/l.miff" 60 "fill rgb(24,50,56) ellipse 1150,300 260,80 0,360"
    screen_onto "$tmp/a.miff" "$tmp/l.miff"
    add_vignette "$tmp/a.miff" "$tmp/a.miff" 72
    add_grain "$tmp/a.miff" "$tmp/a.miff" 2541 6
    save_jpg "$tmp/a.miff" Image254
}

# Bokeh: out-of-focus lights drifting across a blue-violet dusk.
make_Image288() {
    convert -size ${W}x${H} xc: -sparse-color Shepards \
        "0,0 #0d1332  ${W},0 #231540  0,${H} #0a2638  ${W},${H} #1a1840  1000,260 #1f1a44  450,300 #112c44" \
        -blur 0x20 "$tmp/a.miff"
    soft_layer "$tmp/l.miff" 110 "fill rgb(24,20,50) ellipse 1120,270 440,170 0,360 fill rgb(14,42,50) ellipse 380,410 400,120 0,360"
    screen_onto "$tmp/a.miff" "$tmp/l.miff"

    # Lights in three depths: large and very soft, medium with a faint rim,
    # small and nearly sharp. Each depth is drawn translucent on black and
    # screened onto the picture.
    local palette=('110,185,200' '150,130,215' '215,145,170' '105,140,220' '130,200,185' '225,175,140')
    local pass n r x y c a mvg rmin rmax amin amax band spread
    rng_seed 288
    for pass in 0 1 2; do
        case $pass in
            0) n=18; rmin=80; rmax=150; amin=7;  amax=11; spread=190 ;;
            1) n=40; rmin=22; rmax=62;  amin=6;  amax=15; spread=150 ;;
            2) n=40; rmin=5;  rmax=14;  amin=10; amax=22; spread=130 ;;
        esac
        mvg=""
        for _ in $(seq 1 "$n"); do
            rnd_range 0 $W; x=$REPLY
            # most lights gather in a loose band rising to the right; the
            # nearer the lights, the wider they stray from it
            band=$(( 400 - x * 230 / W ))
            rnd_range -$spread $spread; y=$(( band + REPLY * (pass + 2) / 3 ))
            rnd_range "$rmin" "$rmax"; r=$REPLY
            rnd 6; c=${palette[$REPLY]}
            rnd_range "$amin" "$amax"; a=$REPLY
            mvg+="fill rgba($c,$(printf '0.%02d' "$a")) stroke rgba($c,$(printf '0.%02d' $(( a * 3 / 2 )))) "
            mvg+="stroke-width $(( 1 + r / 30 )) circle $x,$y $((x + r)),$y "
        done
        case $pass in
            0) soft_layer "$tmp/l.miff" 36 "$mvg" ;;
            1) convert -size ${W}x${H} xc:black -draw "$mvg" -blur 0x2.2 "$tmp/l.miff" ;;
            2) convert -size ${W}x${H} xc:black -draw "$mvg" -blur 0x0.9 "$tmp/l.miff" ;;
        esac
        screen_onto "$tmp/a.miff" "$tmp/l.miff"
    done
    add_vignette "$tmp/a.miff" "$tmp/a.miff" 74
    add_grain "$tmp/a.miff" "$tmp/a.miff" 2881 6
    save_jpg "$tmp/a.miff" Image288
}

IMAGES=(Image101 Image117 Image142 Image176 Image203 Image231 Image254 Image288)

# ---------------------------------------------------------------------------
# Contrast check
# ---------------------------------------------------------------------------

# Relative luminance image (WCAG): linear RGB weighted 0.2126/0.7152/0.0722.
luminance_stats() { # file -> "max p99"
    convert "$1" -colorspace RGB \
        -channel R -evaluate multiply 0.2126 \
        -channel G -evaluate multiply 0.7152 \
        -channel B -evaluate multiply 0.0722 +channel \
        -separate -evaluate-sequence add \
        -depth 16 -format %c histogram:info:- |
    awk '{
        n = $1; sub(/:$/, "", n)
        v = $0; sub(/^[^(]*\(/, "", v)
        cnt[(v + 0) / 65535] += n; total += n
    }
    END {
        # sort values descending (the histogram has at most a few thousand rows)
        i = 0
        for (k in cnt) keys[++i] = k + 0
        for (j = 2; j <= i; j++) {
            t = keys[j]
            for (k = j - 1; k >= 1 && keys[k] < t; k--) keys[k + 1] = keys[k]
            keys[k + 1] = t
        }
        # p99: the value that only 1% of the pixels exceed or reach
        c = 0; p99 = keys[1]
        for (j = 1; j <= i; j++) {
            c += cnt[keys[j]]
            if (c >= total * 0.01) { p99 = keys[j]; break }
        }
        printf "%.5f %.5f\n", keys[1], p99
    }'
}

contrast_vs_white() { awk -v l="$1" 'BEGIN{printf "%.2f", 1.05 / (l + 0.05)}'; }

# ---------------------------------------------------------------------------

if [ "$check_only" -eq 0 ]; then
    targets=("${IMAGES[@]}")
    [ ${#only[@]} -gt 0 ] && targets=("${only[@]}")
    for name in "${targets[@]}"; do
        declare -F "make_$name" >/dev/null || { echo "no such image: $name" >&2; exit 2; }
        echo "building $name.jpg"
        "make_$name"
    done
fi

echo
printf '%-14s %9s %5s %8s %8s %8s %8s  %s\n' file size kB Lmax Lp99 'CR(max)' 'CR(p99)' result
fail=0
shopt -s nullglob
for f in "$out_dir"/*.jpg; do
    read -r lmax lp99 < <(luminance_stats "$f")
    cr_max=$(contrast_vs_white "$lmax")
    cr_p99=$(contrast_vs_white "$lp99")
    dims=$(convert "$f" -format '%wx%h' info:)
    kb=$(( $(stat -c %s "$f") / 1024 ))
    ok=OK
    if awk -v l="$lmax" -v m="$MIN_CONTRAST" 'BEGIN{exit !(1.05 / (l + 0.05) < m)}'; then
        ok=FAIL
    fi
    [ "$kb" -lt 300 ] || ok=FAIL
    [ "$dims" = "${W}x${H}" ] || ok=FAIL
    [ "$ok" = OK ] || fail=1
    printf '%-14s %9s %5s %8s %8s %8s %8s  %s\n' "$(basename "$f")" "$dims" "$kb" \
        "$lmax" "$lp99" "$cr_max" "$cr_p99" "$ok"
done
echo "(L = relative luminance; white text needs contrast >= $MIN_CONTRAST over the"
echo " brightest pixel, i.e. Lmax <= 0.1833; every file ${W}x${H} and < 300 kB)"
exit $fail
